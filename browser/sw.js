// Keeps the game on the phone: every start is served from the kept copy at once, however slow
// the network, and a newer version is looked for in the background. A newer one is kept beside
// the old, whole, and taken on the next start, when the old copy goes.
var PREFIX = 'halves-';
var FILES = ['index.html', 'halves.js', 'halves.wasm', 'halves.data', 'manifest.webmanifest',
             'icon-192.png', 'icon-512.png'];
// Written last into a copy: a copy without it was cut short and is never served.
var WHOLE = 'whole';
// Written into the copy a start switched to, until the page has said so.
var NEWS = 'news';

function stamp(name) { return Number(name.slice(PREFIX.length)); }

// Our copies, oldest first, and which of them are whole.
function copies() {
  return caches.keys().then(function (names) {
    names = names.filter(function (n) { return n.indexOf(PREFIX) === 0; })
      .sort(function (a, b) { return stamp(a) - stamp(b); });
    return Promise.all(names.map(function (name) {
      return caches.open(name).then(function (cache) { return cache.match(WHOLE); })
        .then(function (found) { return { name: name, whole: !!found }; });
    }));
  });
}

function fill(name, answers) {
  return caches.open(name).then(function (cache) {
    return Promise.all(answers.map(function (answer) { return cache.put(answer[0], answer[1]); }))
      .then(function () { return cache.put(WHOLE, new Response('')); })
      .then(function () { return cache; });
  });
}

function download(file, old, signal, cache) {
  var headers = {};
  var tag = old && old.headers.get('ETag');
  if (tag) headers['If-None-Match'] = tag;
  return fetch(file, { cache: cache || 'no-cache', headers: headers, signal: signal }).then(function (response) {
    if (response.status === 304 && old) return { response: old, changed: false };
    if (!response.ok) throw new Error(file + ': ' + response.status);
    if (!old) return { response: response, changed: true };
    // Without a tag to compare, the bytes are.
    return Promise.all([old.clone().arrayBuffer(), response.clone().arrayBuffer()])
      .then(function (bodies) {
        var a = new Uint8Array(bodies[0]), b = new Uint8Array(bodies[1]);
        var same = a.length === b.length && a.every(function (v, i) { return v === b[i]; });
        return { response: response, changed: !same };
      });
  });
}

// The copy in use: the oldest whole one (a newer one waits for the next start).
function current() {
  return copies().then(function (all) {
    var whole = all.filter(function (c) { return c.whole; });
    return whole.length ? whole[0].name : null;
  });
}

// Looks for a newer version. A network that never answers would hold a look for ever, so each
// start drops the look before it and begins afresh, and a copy cut short goes.
var looking = null;
function lookForUpdate() {
  if (looking) looking.abort();
  var look = new AbortController();
  looking = look;
  return copies().then(function (all) {
    var whole = all.filter(function (c) { return c.whole; });
    var newest = whole.length ? whole[whole.length - 1].name : null;
    return Promise.all(all.filter(function (c) { return !c.whole; })
      .map(function (c) { return caches.delete(c.name); }))
      .then(function () { return newest ? caches.open(newest) : null; })
      .then(function (cache) {
        return Promise.all(FILES.map(function (file) {
          return (cache ? cache.match(file) : Promise.resolve(undefined)).then(function (old) {
            return download(file, old, look.signal);
          });
        }));
      }).then(function (found) {
        if (newest && !found.some(function (f) { return f.changed; })) return;
        if (look.signal.aborted) return;
        return fill(PREFIX + Date.now(), found.map(function (f, i) { return [FILES[i], f.response]; }));
      });
  }).catch(function () {}).then(function () { if (looking === look) looking = null; });
}

// A start (the page itself being asked for) moves to the newest whole copy and drops the rest.
function startFrom() {
  return copies().then(function (all) {
    var whole = all.filter(function (c) { return c.whole; });
    if (!whole.length) return null;
    var newest = whole[whole.length - 1].name;
    var drop = all.filter(function (c) { return stamp(c.name) < stamp(newest); });
    return Promise.all(drop.map(function (c) { return caches.delete(c.name); })).then(function () {
      if (whole.length < 2) return newest;
      return caches.open(newest).then(function (cache) { return cache.put(NEWS, new Response('updated')); })
        .then(function () { return newest; });
    });
  });
}

self.addEventListener('install', function (event) {
  event.waitUntil(current().then(function (name) {
    // A first visit keeps what it fetched; later ones leave it to the look for updates. The page
    // has just fetched its files (the worker starts after its first frame), so they are taken
    // from the browser's cache rather than downloaded again.
    if (name) return;
    return Promise.all(FILES.map(function (file) { return download(file, null, undefined, 'force-cache'); }))
      .then(function (found) {
        return fill(PREFIX + Date.now(), found.map(function (f, i) { return [FILES[i], f.response]; }));
      });
  }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  // Copies kept by earlier workers under other names are not ours to serve any more.
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (n) { return n.indexOf(PREFIX) !== 0; })
      .map(function (n) { return caches.delete(n); }));
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener('fetch', function (event) {
  var request = event.request;
  var url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== location.origin) return;
  var start = request.mode === 'navigate';
  var name = url.pathname.slice(url.pathname.lastIndexOf('/') + 1);
  if (name === 'sw-news') {
    event.respondWith(current().then(function (copy) {
      if (!copy) return new Response('');
      return caches.open(copy).then(function (cache) {
        return cache.match(NEWS).then(function (news) {
          if (!news) return new Response('');
          return cache.delete(NEWS).then(function () { return news; });
        });
      });
    }));
    return;
  }
  if (start && name === '') name = 'index.html';
  var answer = (start ? startFrom() : current()).then(function (copy) {
    if (!copy) return fetch(request);
    // The query string carries the command line; the page itself is the same.
    return caches.open(copy).then(function (cache) { return cache.match(name, { ignoreSearch: true }); })
      .then(function (kept) { return kept || fetch(request); });
  });
  event.respondWith(answer);
  if (start) event.waitUntil(answer.then(lookForUpdate));
});
