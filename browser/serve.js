// Serves the browser build (build/web) on localhost. `node serve.js [PORT] [FOLDER]`.
'use strict';
const crypto = require('crypto');
const http = require('http');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png',
  '.webmanifest': 'application/manifest+json', '.json': 'application/json',
};
// PNG is compressed already.
const packable = new Set(['.html', '.js', '.wasm', '.data', '.webmanifest', '.json']);

// Each file's compressed forms, made once per version of it (keyed by its hash, so a copy of
// the folder served beside it costs nothing more): gzip at once, brotli (smaller, but seconds
// for the game's code) in the background, sent once it is ready.
const packs = new Map();
const packOf = new Map();

function pack(file, hash, body) {
  const before = packOf.get(file);
  if (before !== undefined && before !== hash) {
    packOf.delete(file);
    if (![...packOf.values()].includes(before)) packs.delete(before);
  }
  packOf.set(file, hash);
  let entry = packs.get(hash);
  if (entry) return entry;
  entry = { gzip: zlib.gzipSync(body, { level: 9 }), br: null };
  entry.ready = new Promise((resolve) => zlib.brotliCompress(body, {
    params: { [zlib.constants.BROTLI_PARAM_QUALITY]: zlib.constants.BROTLI_MAX_QUALITY,
              [zlib.constants.BROTLI_PARAM_SIZE_HINT]: body.length },
  }, (error, packed) => {
    if (!error) entry.br = packed;
    resolve();
  }));
  packs.set(hash, entry);
  return entry;
}

// Named in the page's answer, the game's files are asked for as soon as its headers arrive,
// before the page is read and its first script runs (on a slow phone a few tens of ms later);
// asked for as that script asks (a fetch, same-origin credentials), each downloads once.
const early = ['halves.js', 'halves.data', 'halves.wasm']
  .map((name) => `<${name}>; rel=preload; as=fetch; crossorigin`).join(', ');

function tagOf(body) { return crypto.createHash('sha1').update(body).digest('hex'); }

// The encodings the request accepts, by name; `q=0` refuses one.
function accepted(header) {
  const names = new Set();
  for (const part of (header || '').split(',')) {
    const [name, ...params] = part.trim().toLowerCase().split(';');
    const q = params.map((p) => p.trim()).find((p) => p.startsWith('q='));
    if (name && !(q && Number(q.slice(2)) === 0)) names.add(name);
  }
  return names;
}

/// Starts the server and resolves with it once it listens; port 0 picks a free one. The
/// server's `packed` promise resolves once every file of the folder has its compressed forms.
function serve(root, port) {
  root = path.resolve(root);
  const server = http.createServer((request, response) => {
    let name;
    try {
      name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    } catch {
      // A malformed % escape names no file; the server goes on.
      response.writeHead(400, { 'Content-Type': 'text/plain' }).end('bad request\n');
      return;
    }
    const file = path.join(root, name.endsWith('/') ? name + 'index.html' : name);
    if (!file.startsWith(root + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    fs.readFile(file, (error, body) => {
      if (error) {
        response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
        return;
      }
      const hash = tagOf(body);
      const headers = { 'Cache-Control': 'no-cache' };
      // Each encoding is its own representation with its own tag; any of them held by the
      // browser (or the service worker) is as good as another: the same file.
      const forms = [{ encoding: null, tag: `"${hash}"`, body }];
      if (packable.has(path.extname(file))) {
        headers.Vary = 'Accept-Encoding';
        const packed = pack(file, hash, body);
        const wanted = accepted(request.headers['accept-encoding']);
        if (packed.gzip.length < body.length)
          forms.unshift({ encoding: 'gzip', tag: `"${hash}-gzip"`, body: packed.gzip, ok: wanted.has('gzip') });
        if (packed.br && packed.br.length < body.length)
          forms.unshift({ encoding: 'br', tag: `"${hash}-br"`, body: packed.br, ok: wanted.has('br') });
      }
      const held = (request.headers['if-none-match'] || '').split(',').map((t) => t.trim());
      const matched = forms.find((f) => held.includes(f.tag) || held.includes(`W/${f.tag}`));
      if (matched) {
        response.writeHead(304, { ...headers, ETag: matched.tag }).end();
        return;
      }
      const sent = forms.find((f) => f.encoding === null || f.ok);
      response.writeHead(200, {
        ...headers,
        ETag: sent.tag,
        'Content-Type': types[path.extname(file)] || 'application/octet-stream',
        'Content-Length': sent.body.length,
        ...(sent.encoding ? { 'Content-Encoding': sent.encoding } : {}),
        ...(path.extname(file) === '.html' ? { Link: early } : {}),
      });
      response.end(sent.body);
    });
  });
  // The game's files are packed ahead, so the first visit gets them small.
  server.packed = fs.promises.readdir(root).then((names) => Promise.all(names
    .filter((n) => packable.has(path.extname(n)))
    .map((n) => fs.promises.readFile(path.join(root, n))
      .then((body) => pack(path.join(root, n), tagOf(body), body).ready))))
    .catch(() => {});
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => resolve(server));
  });
}

module.exports = { serve };

if (require.main === module) {
  const port = Number(process.argv[2] || 8080);
  const root = process.argv[3] || path.join(__dirname, '..', 'build', 'web');
  serve(root, port).then((server) => {
    console.log(`Halves is at http://localhost:${server.address().port}/ (Ctrl+C stops)`);
  }, (error) => {
    console.error(`web: cannot serve on port ${port}: ${error.message}`);
    process.exit(1);
  });
}
