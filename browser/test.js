// Plays the browser build in Debian's Chromium as a phone held sideways with touch, and checks
// what only a browser shows: taps reach the menu, two fingers in one touch event are judged in
// the same frame, and so are fingers on the bars beside the picture, audio waits for a real
// gesture, preferences outlive a reload and an unusable kept entry is set aside, hiding the page
// (another tab in front) pauses the game, the game starts offline after the first visit, a
// portrait phone is asked to turn, the query string's odd words and escapes neither hang nor
// stop the page, and the local server outlives a bad request. As a phone game: no touch is lost
// (cancelled, six at once, sliding across the middle, fast double taps, a long press), sound
// stopped by the system comes back, the screen is held awake in a game only, a slow or failed
// first download shows its own picture and sets up the game's script and its WebGL context
// while its code still downloads, every start comes from the kept copy and a new build is
// taken on the next one, the manifest passes the install checks, a notched phone keeps every
// button and text inside its safe area, Safari on an iPhone gets a hint to add the game to the
// home screen that closes for good, and the console stays clean. The game's trace comes through the console.
//
//   node browser/test.js [--shots FOLDER] [--measure | --measure-only] [--root FOLDER]
// --shots saves the menu, a game under two fingers and the "turn your phone" picture;
// --measure also prints load-to-first-frame (plain, with the CPU slowed 4x, and on a first visit
// over a slow network) and the script time of a frame, --measure-only prints only that;
// --root plays the build in FOLDER instead of build/web.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const http = require('http');
const puppeteer = require('puppeteer-core');
const { serve } = require('./serve');

const args = process.argv.slice(2);
const shots = args.includes('--shots') ? args[args.indexOf('--shots') + 1] : null;
const measureOnly = args.includes('--measure-only');
const measure = measureOnly || args.includes('--measure');
// --root plays another build (an older one, to see a check fail).
const root = args.includes('--root') ? path.resolve(args[args.indexOf('--root') + 1])
  : path.join(__dirname, '..', 'build', 'web');
const phone = { width: 915, height: 412, isMobile: true, hasTouch: true, isLandscape: true,
                deviceScaleFactor: 2 };
// The same phone at one device pixel to a CSS pixel, for the checks that play whole games but
// whose taps and findings do not depend on the ratio (the checks of touches keep the phone's
// own): Chromium's software WebGL draws its canvas in a quarter of the pixels.
const plainPhone = { ...phone, deviceScaleFactor: 1 };

let failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures++;
}

// The console of one page: trace lines ("<frame> <kind> <details>") and everything else.
class Console {
  constructor(page) {
    this.page = page;
    this.gestured = false;
    this.lines = [];
    this.errors = [];
    this.warnings = [];
    page.on('console', (message) => {
      const text = message.text();
      this.lines.push(text);
      if (message.type() === 'error') this.errors.push(text);
      if (message.type() === 'warn' || message.type() === 'warning') this.warnings.push(text);
    });
    page.on('pageerror', (error) => this.errors.push(`page error: ${error.message}`));
  }

  mark() { return this.lines.length; }

  trace(from = 0) {
    return this.lines.slice(from).map((line) => line.match(/^(\d+) (\S+) ?(.*)$/))
      .filter(Boolean).map((m) => ({ frame: Number(m[1]), kind: m[2], details: m[3] }));
  }

  async waitFor(test, what, from = 0, seconds = 20) {
    const end = Date.now() + seconds * 1000;
    for (;;) {
      const found = this.lines.slice(from).find(test);
      if (found !== undefined) return found;
      if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
      await sleep(25);
    }
  }

  waitTrace(kind, details, what, from = 0, seconds = 20) {
    const pattern = new RegExp(`^\\d+ ${kind} ${details}$`);
    return this.waitFor((line) => pattern.test(line), what, from, seconds);
  }

  // The game runs one frame per animation frame. Counting them runs a script in the page,
  // which counts as a gesture: before the first tap only the clock may be used.
  async waitFrames(count) {
    if (!this.gestured) {
      await sleep(count * 1000 / 60 + 500);
      return;
    }
    await this.page.evaluate((n) => new Promise((resolve) => {
      const next = () => (--n > 0 ? requestAnimationFrame(next) : resolve());
      requestAnimationFrame(next);
    }), count);
  }
}

function sleep(ms) { return new Promise((resolve) => setTimeout(resolve, ms)); }

// The game draws a 16:9 view centred in the canvas; taps are given as fractions of that view.
function viewPoint(viewport, fx, fy) {
  const h = Math.min(viewport.height, viewport.width * 9 / 16);
  const w = h * 16 / 9;
  return { x: (viewport.width - w) / 2 + fx * w, y: (viewport.height - h) / 2 + fy * h };
}

// The settings panel's "Help panels" row (in its left column) and its close button, as
// fractions of the view.
const helpPanelsRow = [0.266, 0.454];
const settingsClose = [0.922, 0.13];
// Its "Vibration" row, below the other options, where the browser can vibrate.
const vibrationRow = [0.266, 0.665];
// The help panel's "Got it!" button.
const helpCloseButton = [0.5, 0.813];

async function tap(page, fx, fy) {
  // A finger rests a little: a button answers a press and a release in later frames.
  const p = viewPoint(phone, fx, fy);
  await page.touchscreen.touchStart(p.x, p.y);
  await sleep(80);
  await page.touchscreen.touchEnd();
}

async function launch() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'halves-chromium-'));
  const flags = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
                 '--disable-background-networking', '--disable-component-update',
                 '--disable-sync', `--user-data-dir=${profile}`,
                 // As on a phone: sound starts only after a gesture in the page.
                 '--autoplay-policy=document-user-activation-required'];
  if (process.getuid?.() === 0) flags.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true, args: flags,
  });
  return { browser, profile };
}

async function open(page, query) {
  const log = new Console(page);
  await page.goto(`${page.halvesBase}/index.html${query ? '?' + query : ''}`);
  await log.waitFor((l) => l.startsWith('halves: first frame'), 'the first frame');
  return log;
}

function firstFrameMs(log) {
  const line = log.lines.find((l) => l.startsWith('halves: first frame'));
  return Number(line.match(/(\d+) ms/)[1]);
}

// Fruit-match judges a touch on each half; both fingers arrive in one touch event, on the
// picture's halves or, given `at`, at those page points.
async function twoFingers(session, type, at) {
  const points = type === 'touchEnd' ? []
    : (at || [viewPoint(phone, 0.25, 0.5), viewPoint(phone, 0.75, 0.5)])
      .map((p, i) => ({ x: p.x, y: p.y, id: i + 1 }));
  await session.send('Input.dispatchTouchEvent', { type, touchPoints: points });
}

// Two judged touches in one frame, one a side, since `mark`.
async function judgedTogether(log, mark) {
  await log.waitFor(() => log.trace(mark).filter((t) => t.kind === 'score').length >= 2,
                    'two judged touches', mark, 5).catch(() => {});
  const scores = log.trace(mark).filter((t) => t.kind === 'score');
  const sides = scores.map((t) => t.details.split(' ')[0]).sort().join(',');
  return { ok: scores.length === 2 && sides === 'left,right' && scores[0].frame === scores[1].frame,
           said: scores.map((t) => `${t.frame} ${t.details}`).join('; ') };
}

function statusOf(base, name) {
  return new Promise((resolve) => {
    http.get(`${base}${name}`, (response) => {
      response.resume();
      resolve(response.statusCode);
    }).on('error', (error) => resolve(error.message));
  });
}

async function hide(page, hidden) {
  await page.evaluate((value) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => value });
    Object.defineProperty(document, 'visibilityState', {
      configurable: true, get: () => (value ? 'hidden' : 'visible'),
    });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

// Stands between the browser and the local server as a bad network would: `stall` names files
// that get their headers and the first half of their body and then nothing more, `refuse` files
// whose connection drops, and `stallAll` holds every request without an answer.
class Network {
  constructor(upstream) {
    this.upstream = upstream;
    this.stall = [];
    this.refuse = [];
    this.stallAll = false;
    // Requests seen, by file name.
    this.requests = {};
    this.server = http.createServer((request, response) => this.answer(request, response));
  }

  listen() {
    return new Promise((resolve) => this.server.listen(0, '127.0.0.1', () => {
      this.base = `http://127.0.0.1:${this.server.address().port}`;
      resolve(this);
    }));
  }

  answer(request, response) {
    const name = new URL(request.url, 'http://localhost').pathname.split('/').pop();
    this.requests[name] = (this.requests[name] || 0) + 1;
    if (this.stallAll) return;
    if (this.refuse.includes(name)) { request.socket.destroy(); return; }
    const headers = { ...request.headers };
    delete headers.host;
    http.get(`${this.upstream}${request.url}`, { headers }, (answer) => {
      const parts = [];
      answer.on('data', (part) => parts.push(part));
      answer.on('end', () => {
        const body = Buffer.concat(parts);
        response.writeHead(answer.statusCode, answer.headers);
        if (this.rate) { this.trickle(response, body); return; }
        if (!this.stall.includes(name)) { response.end(body); return; }
        response.write(body.subarray(0, body.length >> 1));
      });
    });
  }

  // One slow link that every request shares, page and service worker alike: `rate` bytes a
  // second after `latency` milliseconds.
  trickle(response, body) {
    const chunk = 16384;
    this.free = Math.max(this.free || 0, Date.now() + this.latency);
    for (let at = 0; at < body.length; at += chunk) {
      const part = body.subarray(at, at + chunk);
      this.free += part.length * 1000 / this.rate;
      const last = at + chunk >= body.length;
      setTimeout(() => (last ? response.end(part) : response.write(part)), this.free - Date.now());
    }
    if (body.length === 0) setTimeout(() => response.end(), this.free - Date.now());
  }

  close() {
    this.server.closeAllConnections();
    this.server.close();
  }
}

// A screen wake lock that the page can take and let go, counted by the test.
function fakeWakeLock() {
  window.halvesLocksHeld = 0;
  Object.defineProperty(navigator, 'wakeLock', {
    configurable: true,
    value: {
      request: (type) => {
        const lock = new EventTarget();
        lock.type = type;
        lock.released = false;
        lock.release = () => {
          if (!lock.released) {
            lock.released = true;
            window.halvesLocksHeld--;
            lock.dispatchEvent(new Event('release'));
          }
          return Promise.resolve();
        };
        window.halvesLocksHeld++;
        return Promise.resolve(lock);
      },
    },
  });
}

async function shown(page, id) {
  return page.evaluate((id) => {
    const node = document.getElementById(id);
    return node !== null && getComputedStyle(node).display !== 'none';
  }, id);
}

async function main() {
  if (!fs.existsSync(path.join(root, 'halves.wasm'))) throw new Error(`no build in ${root}: run ./web --build`);
  if (shots) fs.mkdirSync(shots, { recursive: true });
  const server = await serve(root, 0);
  const { browser, profile } = await launch();
  try {
    const page = await browser.newPage();
    page.halvesBase = `http://127.0.0.1:${server.address().port}`;
    await page.setViewport(phone);
    if (measureOnly) {
      await server.packed;
      await measurements(browser, page.halvesBase);
      return;
    }

    // Nothing here may run a script in the page before the first tap: puppeteer's evaluate
    // counts as a user gesture and would unlock the audio by itself.
    let log = await open(page, '--trace&--seed&7');
    // Every visit's console, for the check that none showed an error.
    const visits = [log];
    check(log.lines.includes('halves: audio suspended') &&
          !log.lines.includes('halves: audio running'), 'audio is suspended before any touch');
    // The menu fades in before it takes taps.
    await log.waitFrames(120);
    if (shots) await page.screenshot({ path: path.join(shots, 'web-menu.png') });

    // Settings: switch the help panels off, then close the panel.
    let mark = log.mark();
    await tap(page, 0.052, 0.904);
    log.gestured = true;
    await log.waitTrace('pause', 'on', 'the settings panel', mark);
    await log.waitFor((l) => l === 'halves: audio running', 'audio running after the first tap', mark, 5)
      .then(() => check(true, 'audio runs after the first tap'),
            () => check(false, 'audio runs after the first tap'));
    await log.waitFrames(60);
    await tap(page, ...helpPanelsRow);
    await log.waitFrames(10);
    mark = log.mark();
    await tap(page, ...settingsClose);
    await log.waitTrace('pause', 'off', 'the settings panel closing', mark)
      .then(() => check(true, 'the menu answers taps (settings open and close)'));

    // A reload keeps the preference: fruit-match starts without its help panel.
    log = await open(page, '--trace&--seed&7&--scene&4');
    visits.push(log);
    log.gestured = true;
    await log.waitTrace('sound', 'game panneauGo', 'the fruit-match start', 0, 30);
    check(!log.trace().some((t) => t.kind === 'pause' && t.details === 'on'),
          'preferences survive a reload (no help panel after switching it off)');

    // The touch areas open a second after the "go" sign.
    await log.waitFrames(100);
    const fingers = await page.createCDPSession();
    // Thumbs rest on the black bars beside the picture, 91 pixels wide on this phone. (Here
    // before the first touch ends; the touch cases below try them again in the fullscreen that
    // it asks for, where headless Chromium takes a touch at the right edge for a scroll.)
    mark = log.mark();
    await twoFingers(fingers, 'touchStart', [{ x: 20, y: 250 }, { x: phone.width - 20, y: 250 }]);
    const bars = await judgedTogether(log, mark);
    check(bars.ok, `thumbs on the bars beside the picture count for their halves (${bars.said})`);
    await twoFingers(fingers, 'touchEnd');
    await log.waitFrames(10);
    mark = log.mark();
    await twoFingers(fingers, 'touchStart');
    const halves = await judgedTogether(log, mark);
    check(halves.ok, `two fingers on the two halves are judged in the same frame (${halves.said})`);
    if (shots) await page.screenshot({ path: path.join(shots, 'web-two-fingers.png') });
    await twoFingers(fingers, 'touchEnd');
    await fingers.detach();

    // Leaving the page stops the sound and pauses the game; coming back keeps the pause.
    mark = log.mark();
    await hide(page, true);
    await log.waitFor((l) => l === 'halves: audio suspended', 'audio suspended', mark, 5)
      .then(() => check(true, 'hiding the page suspends the audio'),
            () => check(false, 'hiding the page suspends the audio'));
    const paused = await log.waitTrace('pause', 'on', 'the pause panel', mark, 5).then(() => true, () => false);
    check(paused, 'hiding the page pauses a running game');
    mark = log.mark();
    await hide(page, false);
    await log.waitFor((l) => l === 'halves: audio running', 'audio running', mark, 5)
      .then(() => check(true, 'showing the page again resumes the audio'),
            () => check(false, 'showing the page again resumes the audio'));
    await log.waitFrames(30);
    const stayed = !log.trace(mark).some((t) => t.kind === 'pause' && t.details === 'off');
    check(stayed, 'the game stays paused until a player resumes it');

    // Another tab in front hides the page for real: no frame runs until it comes back.
    log = await open(page, '--trace&--seed&7&--scene&1');
    visits.push(log);
    log.gestured = true;
    await log.waitFrames(90);
    mark = log.mark();
    const other = await page.browser().newPage();
    await other.bringToFront();
    await page.waitForFunction(() => document.hidden, { polling: 100, timeout: 5000 });
    await sleep(300);
    await page.bringToFront();
    await page.waitForFunction(() => !document.hidden, { polling: 100, timeout: 5000 });
    const backPaused = await log.waitTrace('pause', 'on', 'the pause panel', mark, 5)
      .then(() => true, () => false);
    check(backPaused, 'a game whose tab went behind another is paused on its return');
    await other.close();

    log = await open(page, '--trace&--seed&7&--scene&4');
    visits.push(log);
    log.gestured = true;
    log = await touches(page, log);
    if (log !== visits[visits.length - 1]) visits.push(log);

    // The system stops the sound (a call, another app); the next touch brings it back.
    await page.evaluate(() => Module.SDL2.audioContext.suspend());
    await log.waitFor((l) => l === 'halves: audio suspended', 'audio suspended', log.mark() - 5, 5)
      .catch(() => {});
    mark = log.mark();
    await tap(page, 0.25, 0.5);
    await log.waitFor((l) => l === 'halves: audio running', 'audio running', mark, 5)
      .then(() => check(true, 'sound stopped by the system comes back on the next touch'),
            () => check(false, 'sound stopped by the system comes back on the next touch'));

    // After the first visit the service worker starts the game without a network.
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.setOfflineMode(true);
    const offline = await open(page, '--seed&7').then(() => true, (e) => { console.log(e.message); return false; });
    check(offline, 'the game starts offline after the first visit');
    await page.setOfflineMode(false);

    // Held upright, the phone is asked to turn.
    await page.setViewport({ ...phone, width: phone.height, height: phone.width, isLandscape: false });
    await sleep(300);
    const turn = await page.$eval('#turn', (e) => getComputedStyle(e).display);
    check(turn === 'flex', 'a portrait phone shows the "turn your phone" picture');
    if (shots) await page.screenshot({ path: path.join(shots, 'web-turn.png') });

    await installable(page);

    const errors = visits.flatMap((v) => v.errors);
    check(errors.length === 0, `no console errors${errors.length ? ': ' + errors.join(' | ') : ''}`);
    // The browser's own notes on SDL's sound code (ScriptProcessorNode) are not the page's to avoid.
    const refused = visits.flatMap((v) => v.warnings).filter((w) => /AudioContext was not allowed/.test(w));
    check(refused.length === 0, `no console warnings of sound refused before a gesture (${refused.length})`);

    await page.setViewport(phone);
    // A bad command line in the query string says why on the console, and the page says so.
    const bad = new Console(page);
    await page.goto(`${page.halvesBase}/index.html?--bogus`);
    const shown = await page.waitForFunction(
      () => getComputedStyle(document.getElementById('failed')).display === 'flex', { timeout: 10000 })
      .then(() => true, () => false);
    check(shown && bad.lines.some((l) => /^halves: .*--bogus/.test(l)) &&
          !bad.lines.some((l) => l.startsWith('halves: first frame')),
          'a bad query string is reported and the game does not start');

    await addresses(page);
    // The last address left a game playing here; the checks below open pages of their own, and
    // this one would go on drawing behind them on the same processors.
    await page.goto('about:blank');
    await keptEntries(browser, page.halvesBase);
    await wakeLock(browser, page.halvesBase);
    await reducedMotion(browser, page.halvesBase);
    await firstLoads(browser, page.halvesBase);
    await updates(browser);
    await notchedPhone(browser, page.halvesBase);
    await installHint(browser, page.halvesBase);
    await vibration(browser, page.halvesBase);
    await noVibration(browser, page.halvesBase);
    await noWebGL(browser, page.halvesBase);
    await fetchedOnce(browser, page.halvesBase);
    await server.packed;
    await compressed(browser, page.halvesBase);
    await pixelRatios(browser, page.halvesBase);
    await startsWhileDownloading(browser, page.halvesBase);
    await preparedContext(browser, page.halvesBase);
    await readyBeforeTheCode(browser, page.halvesBase);
    await canvasSizedOnce(browser, page.halvesBase);
    await picturesMadeForTheScreen(browser, page.halvesBase);
    await drawingBufferMadeOnce(browser, page.halvesBase);
    await prefsOpenedByThePage(browser, page.halvesBase);

    // A malformed escape in a request is refused, and the server goes on serving.
    check(await statusOf(page.halvesBase, '/%') === 400 &&
          await statusOf(page.halvesBase, '/index.html') === 200,
          'the local server answers /% with 400 and keeps serving');

    if (measure) {
      await server.packed;
      await measurements(browser, page.halvesBase);
    }
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  if (failures) {
    console.log(`${failures} browser check(s) failed`);
    process.exit(1);
  }
  console.log('browser checks passed');
}

// Fruit-match judges every press of a half. Each case sends touches as a phone would and counts
// the judged presses per half: a start or move lists the fingers down, an end the fingers
// lifted (none: all of them), `wait` is in milliseconds.
async function touches(page, log) {
  const ready = async () => {
    // The touch areas open a second after the "go" sign.
    await log.waitTrace('sound', 'game panneauGo', 'the fruit-match start', 0, 30);
    await log.waitFrames(70);
    await page.evaluate(() => {
      window.halvesMenus = 0;
      document.addEventListener('contextmenu', (e) => { if (!e.defaultPrevented) window.halvesMenus++; });
    });
  };
  await ready();
  const at = (fx, fy, id) => ({ ...viewPoint(phone, fx, fy), id });
  const L = (id, fy = 0.5) => at(0.25, fy, id);
  const R = (id, fy = 0.5) => at(0.75, fy, id);
  const bar = (id, x) => ({ x, y: 250, id });
  const six = [L(1, 0.3), L(2, 0.5), L(3, 0.7), R(4, 0.3), R(5, 0.5), R(6, 0.7)];
  const cases = [
    { what: 'a cancelled touch counts as a release of its finger',
      steps: [['touchStart', [L(1)]], ['touchCancel', []], ['touchStart', [L(1)]], ['touchEnd', []]],
      left: 2, right: 0 },
    { what: 'a cancelled touch frees the finger still down after another was lifted',
      steps: [['touchStart', [L(1), R(2)]], ['touchEnd', [R(2)]], ['touchCancel', []],
              ['touchStart', [L(3), R(4)]], ['touchEnd', []]],
      left: 2, right: 2 },
    { what: 'six fingers at once, all cancelled, leave both halves free',
      steps: [['touchStart', six], ['touchCancel', []], ['touchStart', [L(7), R(8)]], ['touchEnd', []]],
      left: 2, right: 2 },
    { what: 'six fingers lifted one by one leave both halves free',
      steps: [['touchStart', six], ...six.map((finger) => ['touchEnd', [finger]]),
              ['touchStart', [L(7), R(8)]], ['touchEnd', []]],
      left: 2, right: 2 },
    { what: 'a finger that slides across the middle stays with its half',
      steps: [['touchStart', [L(1)]], ['touchMove', [R(1)]], ['touchStart', [R(1), R(2)]],
              ['touchEnd', [R(1)]], ['touchStart', [R(2), L(3)]], ['touchEnd', []]],
      left: 2, right: 1 },
    { what: 'fast double taps each reach the game, once',
      steps: [['touchStart', [L(1)]], ['touchEnd', []], ['touchStart', [L(1)]], ['touchEnd', []],
              ['touchStart', [R(2)]], ['touchEnd', []], ['touchStart', [R(2)]], ['touchEnd', []]],
      left: 2, right: 2, gap: 1 },
    { what: 'a long press reaches the game once and the next tap too',
      steps: [['touchStart', [L(1)]], ['wait', 1200], ['touchEnd', []], ['touchStart', [L(1)]],
              ['touchEnd', []]],
      left: 2, right: 0 },
    { what: 'thumbs on the bars count once the screen went full',
      steps: [['touchStart', [bar(1, 20), bar(2, phone.width - 20)]], ['touchEnd', []]],
      left: 1, right: 1 },
  ];
  const fingers = await page.createCDPSession();
  // A slow machine's long frames spend the match's 30 seconds sooner: a case that the match's
  // end cut short is played again in a fresh match.
  const play = async (c) => {
    const mark = log.mark();
    for (const [type, points] of c.steps) {
      if (type === 'wait') { await sleep(points); continue; }
      await fingers.send('Input.dispatchTouchEvent', { type, touchPoints: points });
      await log.waitFrames(c.gap || 4);
    }
    await log.waitFrames(10);
    return mark;
  };
  for (const c of cases) {
    let mark = await play(c);
    if (log.trace().some((t) => t.kind === 'winner')) {
      log = await open(page, '--trace&--seed&7&--scene&4');
      log.gestured = true;
      await ready();
      mark = await play(c);
    }
    const scores = log.trace(mark).filter((t) => t.kind === 'score');
    const count = (side) => scores.filter((t) => t.details.startsWith(side + ' ')).length;
    check(count('left') === c.left && count('right') === c.right,
          `${c.what} (judged left ${count('left')}, right ${count('right')}; ` +
          `expected ${c.left}, ${c.right})`);
  }
  await fingers.detach();
  const leaks = await page.evaluate(() => ({
    menus: window.halvesMenus, selected: String(window.getSelection()),
    zoom: window.visualViewport ? window.visualViewport.scale : 1,
  }));
  check(leaks.menus === 0 && leaks.selected === '' && leaks.zoom === 1,
        `the browser took no touch for itself (menus ${leaks.menus}, ` +
        `selection '${leaks.selected}', zoom ${leaks.zoom})`);
  return log;
}

// What a shared link, a mistyped address or a question to the game shows on the page.
async function addresses(page) {
  const cases = [
    { query: '%', shows: 'failed' },
    { query: '--trace&%E0%A4%A', shows: 'failed' },
    { query: '--help', shows: 'said', text: /^usage: halves/ },
    { query: '--version', shows: 'said', text: /^halves \S+$/ },
    { query: 'fbclid=IwAR0xyz', shows: 'game', ignored: /fbclid=IwAR0xyz/ },
    { query: '--trace&--seed&7&utm_source=chat&utm_medium=social', shows: 'game',
      ignored: /utm_source=chat.*utm_medium=social/, seed: '7' },
  ];
  const shown = { failed: 'that Halves could not start', said: 'its text', game: 'the game' };
  for (const c of cases) {
    const log = new Console(page);
    await page.goto(`${page.halvesBase}/index.html?${c.query}`);
    const shows = await page.waitForFunction(() => {
      const shown = (id) => {
        const node = document.getElementById(id);
        return node !== null && getComputedStyle(node).display !== 'none';
      };
      if (shown('failed')) return 'failed';
      if (shown('said')) return 'said';
      return shown('loading') ? null : 'game';
    }, { polling: 100, timeout: 20000 }).then((h) => h.jsonValue(), () => 'loading');
    const text = await page.evaluate(() => document.querySelector('#said pre')?.textContent ?? '');
    const ignored = log.lines.filter((l) => /^halves: .*not for the game/.test(l));
    const seed = log.trace().find((t) => t.kind === 'seed');
    check(shows === c.shows && (!c.text || c.text.test(text)) &&
          (c.ignored ? ignored.length === 1 && c.ignored.test(ignored[0]) : ignored.length === 0) &&
          (!c.seed || (seed && seed.details === c.seed)),
          `the address ?${c.query} shows ${shown[c.shows]}` +
          `${c.ignored ? ', its other words left alone in one console line' : ''} (shows ${shows})`);
  }
}

// The kept preferences as IndexedDB holds them, from a page of the game's origin.
function corruptStore(page, how) {
  return page.evaluate((how) => new Promise((resolve, reject) => {
    const name = '/home/web_user/.config/halves';
    const open = how === 'folder' ? indexedDB.open(name, 21) : indexedDB.open(name, 99);
    open.onupgradeneeded = () => {
      if (how !== 'folder') return;
      open.result.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp');
    };
    open.onerror = () => reject(new Error(String(open.error)));
    open.onsuccess = () => {
      const db = open.result;
      if (how !== 'folder') { db.close(); resolve(); return; }
      const t = db.transaction(['FILE_DATA'], 'readwrite');
      t.objectStore('FILE_DATA').put({ timestamp: new Date(), mode: 0o40755 }, `${name}/prefs`);
      t.oncomplete = () => { db.close(); resolve(); };
      t.onerror = () => reject(new Error(String(t.error)));
    };
  }), how);
}

function keptPrefs(page) {
  return page.evaluate(() => new Promise((resolve) => {
    const name = '/home/web_user/.config/halves';
    const open = indexedDB.open(name);
    open.onerror = () => resolve('');
    open.onsuccess = () => {
      const db = open.result;
      if (!db.objectStoreNames.contains('FILE_DATA')) { db.close(); resolve(''); return; }
      const get = db.transaction(['FILE_DATA']).objectStore('FILE_DATA').get(`${name}/prefs`);
      get.onsuccess = () => {
        db.close();
        const entry = get.result;
        resolve(entry && entry.contents ? new TextDecoder().decode(entry.contents) : '');
      };
      get.onerror = () => { db.close(); resolve(''); };
    };
  }));
}

// A kept entry the browser cannot use is set aside once, said on the page, and saves work.
async function keptEntries(browser, base) {
  for (const how of ['folder', 'newer database']) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    page.halvesBase = base;
    await page.setViewport(plainPhone);
    await page.goto(`${base}/manifest.webmanifest`);
    await corruptStore(page, how);
    let log = await open(page, '--trace');
    const noted = await page.evaluate(() => {
      const note = document.getElementById('reset');
      return note !== null && getComputedStyle(note).display !== 'none';
    });
    const said = log.lines.filter((l) => l.startsWith('halves: the kept preferences could not be used'));
    // The menu's fade-in, timed by the clock as before the other first taps.
    await log.waitFrames(120);
    // Switch the help panels off in the settings, as a player would.
    let mark = log.mark();
    await tap(page, 0.052, 0.904);
    log.gestured = true;
    const settings = await log.waitTrace('pause', 'on', 'the settings panel', mark).then(() => true, () => false);
    await log.waitFrames(60);
    await tap(page, ...helpPanelsRow);
    let kept = '';
    for (let i = 0; i < 40 && !/helpMenus = 0/.test(kept); i++) {
      await sleep(100);
      kept = await keptPrefs(page);
    }
    log = await open(page, '--trace');
    const again = await page.evaluate(() => {
      const note = document.getElementById('reset');
      return note !== null && getComputedStyle(note).display !== 'none';
    }) ||
      log.lines.some((l) => l.startsWith('halves: the kept preferences could not be used'));
    check(noted && said.length === 1 && settings && /helpMenus = 0/.test(kept) && !again,
          `a kept ${how} in place of the preferences is set aside, said once, and saves work ` +
          `(note ${noted}, console ${said.length}, saved ${/helpMenus = 0/.test(kept)}, said again ${again})`);
    await context.close();
  }
}

// A fresh phone (nothing kept) on the given network, with a wake lock the test can count.
async function freshPage(browser, base, viewport = phone) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  page.halvesBase = base;
  await page.setViewport(viewport);
  await page.evaluateOnNewDocument(fakeWakeLock);
  return { context, page };
}

// A phone that asks for less motion starts without camera shake; one that does not keeps it.
async function reducedMotion(browser, base) {
  const seen = [];
  for (const reduce of [true, false]) {
    const { context, page } = await freshPage(browser, base, plainPhone);
    await page.emulateMediaFeatures([
      { name: 'prefers-reduced-motion', value: reduce ? 'reduce' : 'no-preference' }]);
    const log = await open(page);
    await log.waitFrames(30);
    let kept = '';
    for (let i = 0; i < 20 && reduce && !/cameraShake = 0/.test(kept); i++) {
      await sleep(100);
      kept = await keptPrefs(page);
    }
    if (!reduce) kept = await keptPrefs(page);
    seen.push(/cameraShake = 0/.test(kept));
    await context.close();
  }
  check(seen[0] && !seen[1],
        `a phone that prefers reduced motion starts without camera shake (${seen.join(', ')})`);
}

// The screen is held awake in a game and let go on the menu and while the page is hidden.
async function wakeLock(browser, base) {
  const { context, page } = await freshPage(browser, base, plainPhone);
  const held = () => page.evaluate(() => window.halvesLocksHeld);
  const steps = [
    { what: 'on the menu', held: 0, go: () => open(page, '--scene&0') },
    { what: 'in a game', held: 1, go: () => open(page, '--scene&1') },
    { what: 'with the page hidden', held: 0, go: () => hide(page, true) },
    { what: 'with the page shown again', held: 1, go: () => hide(page, false) },
  ];
  for (const step of steps) {
    await step.go();
    await sleep(500);
    const now = await held();
    check(now === step.held, `the screen is ${step.held ? '' : 'not '}held awake ${step.what} (locks held ${now})`);
  }
  await context.close();
}

// A phone whose browser vibrates, with navigator.vibrate counted by the page.
async function vibratingPage(browser, base, vibrates) {
  const { context, page } = await freshPage(browser, base, plainPhone);
  await page.evaluateOnNewDocument((can) => {
    window.halvesVibrations = [];
    if (can) {
      Navigator.prototype.vibrate = function (pattern) { window.halvesVibrations.push(pattern); return true; };
    } else {
      delete Navigator.prototype.vibrate;
    }
  }, vibrates);
  return { context, page };
}

// Paddle-ball with its help panel closed, until the first goal; the pulses and vibrations then.
// The left paddle is held away to one end, which leaves its goal open.
async function firstGoal(page) {
  const log = await open(page, '--trace&--seed&7&--scene&1');
  // The help panel holds the game until its button is pressed; on a slow machine the panel
  // may still be sliding in when the first tap comes, so the tap is made again until the game
  // goes on.
  await log.waitTrace('pause', 'on', 'the help panel', 0, 30).catch(() => {});
  await log.waitFrames(60);
  const goesOn = () => log.trace().some((t) => t.kind === 'pause' && t.details === 'off');
  for (let i = 0; i < 5 && !goesOn(); i++) {
    await tap(page, ...helpCloseButton);
    log.gestured = true;
    await log.waitFrames(40);
  }
  // The left paddle held against its wall lets the ball by, whatever the frame rate.
  const left = viewPoint(phone, 0.25, 0.5);
  await page.touchscreen.touchStart(left.x, left.y);
  const goal = await log.waitTrace('point', '(left|right) 1', 'the first goal', 0, 40).then(() => true, () => false);
  await page.touchscreen.touchEnd();
  await log.waitFrames(10);
  const pulses = log.trace().filter((t) => t.kind === 'pulse').map((t) => t.details);
  const vibrations = await page.evaluate(() => window.halvesVibrations);
  return { goal, pulses, vibrations };
}

// Opens the settings on the main menu and taps `row` there; the trace lines it answers with.
async function tapSettingsRow(page, row) {
  const log = await open(page, '--trace&--seed&7');
  await log.waitFrames(120);
  await tap(page, 0.052, 0.904);
  log.gestured = true;
  await log.waitTrace('pause', 'on', 'the settings panel');
  await log.waitFrames(60);
  const mark = log.mark();
  await tap(page, ...row);
  await log.waitFrames(20);
  return log.trace(mark);
}

// A goal vibrates the phone briefly; with "Vibration" switched off in the settings it does not.
async function vibration(browser, base) {
  const { context, page } = await vibratingPage(browser, base, true);
  const on = await firstGoal(page);
  check(on.goal && on.pulses.some((p) => p.endsWith(' short')) && on.vibrations.includes(40),
        `a goal vibrates the phone (goal ${on.goal}; pulses ${on.pulses.join(', ')}; ` +
        `vibrate(${on.vibrations.join(', ')}))`);
  await tapSettingsRow(page, vibrationRow);
  let kept = '';
  for (let i = 0; i < 20 && !/vibration = 0/.test(kept); i++) {
    await sleep(100);
    kept = await keptPrefs(page);
  }
  check(/vibration = 0/.test(kept), 'the "Vibration" row switches vibration off and keeps it');
  const off = await firstGoal(page);
  check(off.goal && off.pulses.length === 0 && off.vibrations.length === 0,
        `no vibration once it is off (pulses ${off.pulses.length}, vibrate calls ${off.vibrations.length})`);
  await context.close();
}

// Where the browser cannot vibrate the settings have no "Vibration" row, and nothing calls it.
async function noVibration(browser, base) {
  const { context, page } = await vibratingPage(browser, base, false);
  // The language row closes up into the place: a tap there may change the language, never
  // the vibration.
  await tapSettingsRow(page, vibrationRow);
  const kept = await keptPrefs(page);
  check(!/vibration/.test(kept),
        `no "Vibration" row where the browser cannot vibrate (kept: ${kept.replace(/\n/g, '; ')})`);
  const game = await firstGoal(page);
  check(game.goal && game.pulses.length === 0,
        `a goal pulses nothing where the browser cannot vibrate (${game.pulses.length})`);
  await context.close();
}

// A browser without WebGL (the game draws with nothing else): the page says the game could not
// start, and the console why, instead of showing its loading picture for good.
async function noWebGL(browser, base) {
  const { context, page } = await freshPage(browser, base);
  await page.evaluateOnNewDocument(() => {
    const getContext = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
      return /webgl/i.test(kind) ? null : getContext.call(this, kind, ...rest);
    };
  });
  const log = new Console(page);
  await page.goto(`${base}/index.html`);
  const failed = await page.waitForFunction(
    () => getComputedStyle(document.getElementById('failed')).display === 'flex', { timeout: 20000 })
    .then(() => true, () => false);
  const why = log.lines.find((l) => /^halves: cannot open a window/.test(l));
  check(failed && why && !log.lines.some((l) => l.startsWith('halves: first frame')),
        `without WebGL the page says Halves could not start, and the console why (${why || 'nothing said'})`);
  await context.close();
}

// The page's own loading picture and what it says when the network fails, on a first visit.
async function firstLoads(browser, base) {
  const network = await new Network(base).listen();
  try {
    // Half of the game's code arrives and then nothing: the picture and its bar say how far.
    network.stall = ['halves.wasm'];
    let { context, page } = await freshPage(browser, network.base);
    await page.goto(`${network.base}/index.html`);
    const bar = await page.waitForFunction(() => {
      const fill = document.querySelector('#loading .bar div');
      const width = fill ? fill.getBoundingClientRect().width / fill.parentNode.getBoundingClientRect().width : 0;
      return width > 0.3 ? width : null;
    }, { polling: 100, timeout: 10000 }).then((h) => h.jsonValue(), () => 0);
    await sleep(500);
    const loading = await shown(page, 'loading');
    if (shots) await page.screenshot({ path: path.join(shots, 'web-loading.png') });
    check(loading && bar > 0.3 && bar < 0.9,
          `a stalled first download shows the loading picture with its bar part way (${(bar * 100).toFixed(0)} %)`);
    await context.close();

    // The network drops: the page says so, and its button tries again.
    network.stall = [];
    network.refuse = ['halves.wasm'];
    ({ context, page } = await freshPage(browser, network.base));
    await page.goto(`${network.base}/index.html`);
    const offline = await page.waitForFunction(() => {
      const node = document.getElementById('offline');
      return node !== null && getComputedStyle(node).display !== 'none';
    }, { polling: 100, timeout: 10000 }).then(() => true, () => false);
    if (shots && offline) await page.screenshot({ path: path.join(shots, 'web-offline.png') });
    network.refuse = [];
    const log = new Console(page);
    const retried = offline && await page.tap('#offline button')
      .then(() => log.waitFor((l) => l.startsWith('halves: first frame'), 'the first frame'))
      .then(() => true, () => false);
    check(offline && retried, `a first visit without a network says so and its button starts the game once the network is back (said ${offline}, started ${retried})`);
    await context.close();
  } finally {
    network.close();
  }
}

// Every start comes from the kept copy at once; a new build at the same address is fetched
// behind it, taken on the next start with one note, and the old copy goes.
async function updates(browser) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'halves-web-'));
  fs.cpSync(root, folder, { recursive: true });
  const server = await serve(folder, 0);
  const network = await new Network(`http://127.0.0.1:${server.address().port}`).listen();
  const { context, page } = await freshPage(browser, network.base, plainPhone);
  const build = () => page.evaluate(() => document.querySelector('meta[name=build]')?.content ?? '1');
  const copies = () => page.evaluate(() => caches.keys().then((k) => k.length));
  try {
    await open(page, '');
    await page.evaluate(() => navigator.serviceWorker.ready);
    // A network that connects and never answers.
    network.stallAll = true;
    const stalled = await open(page, '').then(() => true, () => false);
    check(stalled, 'a start with a network that never answers comes from the kept copy');
    network.stallAll = false;
    // The held requests would keep the browser's few connections to the server for ever.
    network.server.closeAllConnections();

    const index = path.join(folder, 'index.html');
    fs.writeFileSync(index, fs.readFileSync(index, 'utf8').replace('<head>', '<head>\n<meta name="build" content="2">'));
    await open(page, '');
    const first = await build();
    let kept = 0;
    for (let i = 0; i < 100 && kept < 2; i++) {
      await sleep(100);
      kept = await copies();
    }
    await open(page, '');
    const second = await build();
    const noted = await shown(page, 'updated');
    const left = await copies();
    await open(page, '');
    const again = await shown(page, 'updated');
    check(first === '1' && kept === 2 && second === '2' && noted && left === 1 && !again,
          `a new build at the same address is taken on the next start, said once, and the old copy goes ` +
          `(served ${first} then ${second}, copies ${kept} then ${left}, said ${noted} then ${again})`);
  } finally {
    await context.close();
    network.close();
    server.close();
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

// What the browser checks before it offers to install the game.
async function installable(page) {
  const session = await page.createCDPSession();
  const { installabilityErrors } = await session.send('Page.getInstallabilityErrors');
  const manifest = await session.send('Page.getAppManifest');
  const data = JSON.parse(manifest.data || '{}');
  const purposes = (data.icons || []).map((i) => `${i.sizes} ${i.purpose}`);
  const wanted = ['192x192 any', '512x512 any', '192x192 maskable', '512x512 maskable'];
  const errors = installabilityErrors.map((e) => e.errorId).concat(manifest.errors.map((e) => e.message));
  check(errors.length === 0 && wanted.every((w) => purposes.includes(w)) &&
        data.display === 'fullscreen' && data.orientation === 'landscape' && data.start_url &&
        data.theme_color && data.background_color && data.name && data.short_name,
        `the manifest passes the install checks (${errors.join(', ') || 'no errors'}; icons ${purposes.join(', ')})`);
  await session.detach();
}

// The game's buttons and texts as it draws them, in CSS pixels of the page: it prints one
// "halves: ui NAME LEFT TOP RIGHT BOTTOM" line each, in fractions of the canvas.
async function interfaceBoxes(page, log, viewport) {
  const mark = log.mark();
  await page.evaluate(() => Module._HalvesTellInterface());
  await sleep(100);
  return log.lines.slice(mark).map((l) => l.match(/^halves: ui (.+) (\S+) (\S+) (\S+) (\S+)$/))
    .filter(Boolean).map((m) => ({
      name: m[1], left: m[2] * viewport.width, top: m[3] * viewport.height,
      right: m[4] * viewport.width, bottom: m[5] * viewport.height,
    }));
}

// A phone with a notch, lying down: the page hands the game the insets that CSS env() gives
// (emulated through the DevTools protocol), and every button and text the game draws stays
// inside them, on the menu and in a game with its corners in use.
async function notchedPhone(browser, base) {
  const notched = { width: 844, height: 390, isMobile: true, hasTouch: true, isLandscape: true,
                    deviceScaleFactor: 3 };
  const insets = { left: 47, top: 0, right: 47, bottom: 21 };
  for (const scene of [0, 3]) {
    const { context, page } = await freshPage(browser, base);
    await page.setViewport(notched);
    const session = await page.createCDPSession();
    await session.send('Emulation.setSafeAreaInsetsOverride', { insets });
    const log = await open(page, `--scene&${scene}&--seed&7`);
    await sleep(1500);
    // What the page reads of env(); a page without its probe reads nothing.
    const probe = await page.evaluate(() => {
      const e = document.getElementById('safe');
      if (!e) return [];
      const s = getComputedStyle(e);
      return [s.paddingLeft, s.paddingTop, s.paddingRight, s.paddingBottom].map(parseFloat);
    });
    const boxes = await interfaceBoxes(page, log, notched);
    const slack = 0.5;
    const outside = boxes.filter((b) => b.left < insets.left - slack || b.top < insets.top - slack ||
      b.right > notched.width - insets.right + slack || b.bottom > notched.height - insets.bottom + slack);
    if (shots && scene === 0) await page.screenshot({ path: path.join(shots, 'web-notch-menu.png') });
    check(probe.join() === [insets.left, insets.top, insets.right, insets.bottom].join() &&
          boxes.length >= 5 && outside.length === 0,
          `on a notched phone (844 x 390, insets ${probe.join(' ')}) all ${boxes.length} buttons and ` +
          `texts of scene ${scene} stay inside the safe area` +
          (outside.length ? ` (outside: ${outside.map((b) => b.name).join(', ')})` : ''));
    await context.close();
  }
}

// Relative luminance contrast of two CSS rgb() colours.
function contrast(a, b) {
  const lum = (c) => {
    const [r, g, bl] = c.match(/[\d.]+/g).slice(0, 3).map((v) => {
      const s = Number(v) / 255;
      return s <= 0.03928 ? s / 12.92 : ((s + 0.055) / 1.055) ** 2.4;
    });
    return 0.2126 * r + 0.7152 * g + 0.0722 * bl;
  };
  const [hi, lo] = [lum(a), lum(b)].sort((x, y) => y - x);
  return (hi + 0.05) / (lo + 0.05);
}

// A browser without an install prompt of its own (Safari on an iPhone) shows the hint on the
// main menu, clear of the menu's buttons and readable; closing it keeps it closed after a
// reload. Chromium, which prompts, and a game scene never show it.
async function installHint(browser, base) {
  const iphone = 'Mozilla/5.0 (iPhone; CPU iPhone OS 17_5 like Mac OS X) AppleWebKit/605.1.15 ' +
                 '(KHTML, like Gecko) Version/17.5 Mobile/15E148 Safari/604.1';
  const shownNow = (page) => page.evaluate(() => {
    const e = document.getElementById('install');
    return e !== null && getComputedStyle(e).display !== 'none';
  });
  {
    const { context, page } = await freshPage(browser, base);
    await open(page, '');
    await sleep(1000);
    check(!await shownNow(page), 'Chromium, which offers its own install prompt, shows no install hint');
    await context.close();
  }
  const { context, page } = await freshPage(browser, base);
  await page.setUserAgent(iphone);
  let log = await open(page, '--scene&1');
  await sleep(1000);
  const inGame = await shownNow(page);
  log = await open(page, '');
  await sleep(1000);
  const onMenu = await shownNow(page);
  const said = await page.evaluate(() => document.querySelector('#install span')?.textContent);
  if (shots) await page.screenshot({ path: path.join(shots, 'web-install-hint.png') });
  if (!onMenu) {
    check(false, 'an iPhone\'s Safari shows the install hint on the main menu');
    await context.close();
    return;
  }
  const look = await page.$eval('#install', (e) => {
    const s = getComputedStyle(e);
    const text = getComputedStyle(e.querySelector('span'));
    const r = e.getBoundingClientRect();
    return { color: text.color, background: s.backgroundColor, fontSize: parseFloat(text.fontSize),
             box: { left: r.left, top: r.top, right: r.right, bottom: r.bottom } };
  });
  const buttons = (await interfaceBoxes(page, log, phone)).filter((b) => /Button$/.test(b.name));
  const covered = buttons.filter((b) => b.left < look.box.right && look.box.left < b.right &&
                                        b.top < look.box.bottom && look.box.top < b.bottom);
  check(!inGame && onMenu && said === 'Share → Add to Home Screen',
        `an iPhone's Safari shows "${said}" on the main menu and not in a game (menu ${onMenu}, game ${inGame})`);
  const ratio = contrast(look.color, look.background);
  check(look.fontSize >= 12 && ratio >= 4.5 && buttons.length >= 6 && covered.length === 0,
        `the install hint reads at ${look.fontSize}px with contrast ${ratio.toFixed(1)}:1 and covers none of ` +
        `the menu's ${buttons.length} buttons${covered.length ? ` (covers ${covered.map((b) => b.name).join(', ')})` : ''}`);
  // A viewport with or without touch reloads the page: the hint comes back with the menu.
  const hintBack = () => page.waitForFunction(
    () => getComputedStyle(document.getElementById('install')).display !== 'none',
    { polling: 50, timeout: 10000 }).catch(() => {});
  await page.setViewport({ width: 1280, height: 720 });
  await hintBack();
  await sleep(300);
  const close = await page.$eval('#install button', (e) => {
    const r = e.getBoundingClientRect();
    return Math.min(r.width, r.height);
  });
  await page.setViewport(phone);
  await hintBack();
  await sleep(300);
  await page.tap('#install button');
  await sleep(200);
  const closed = !await shownNow(page);
  await open(page, '');
  await sleep(1000);
  const stays = !await shownNow(page);
  check(close >= 48 && closed && stays,
        `the install hint's close button (${close.toFixed(0)}px at 1280 x 720) closes it for good ` +
        `(closed ${closed}, still closed after a reload ${stays})`);
  await context.close();
}

// The files a first visit needs, each fetched once: the service worker keeps what the page
// fetched rather than downloading it again.
async function fetchedOnce(browser, base) {
  const network = await new Network(base).listen();
  const { context, page } = await freshPage(browser, network.base);
  try {
    await open(page, '');
    await page.evaluate(() => navigator.serviceWorker.ready);
    const kept = await page.waitForFunction(async () => {
      for (const name of await caches.keys())
        if (name.startsWith('halves-') && await (await caches.open(name)).match('whole')) return true;
      return false;
    }, { polling: 100, timeout: 20000 }).then(() => true, () => false);
    const files = ['index.html', 'halves.js', 'halves.wasm', 'halves.data', 'manifest.webmanifest',
                   'icon-192.png', 'icon-512.png'];
    const counts = files.map((f) => `${f} ${network.requests[f] || 0}`);
    check(kept && files.every((f) => network.requests[f] === 1),
          `a first visit fetches each file once and keeps it (kept ${kept}; ${counts.join(', ')})`);
  } finally {
    await context.close();
    network.close();
  }
}

function get(base, name, headers) {
  return new Promise((resolve, reject) => {
    http.get(`${base}/${name}`, { headers }, (response) => {
      const parts = [];
      response.on('data', (part) => parts.push(part));
      response.on('end', () => resolve({ status: response.statusCode, headers: response.headers,
                                          body: Buffer.concat(parts) }));
    }).on('error', reject);
  });
}

// The local server sends the page's files compressed where the browser takes it, says so for
// caches (Vary), gives each form its own tag and answers any of them with 304; the page itself
// downloads fewer bytes than it unpacks.
async function compressed(browser, base) {
  const zlib = require('zlib');
  const unpack = { br: zlib.brotliDecompressSync, gzip: zlib.gunzipSync, none: (b) => b };
  const cases = [
    { file: 'halves.wasm', accept: 'gzip, deflate, br', sent: 'br' },
    { file: 'halves.wasm', accept: 'gzip', sent: 'gzip' },
    { file: 'halves.js', accept: 'br;q=0, gzip', sent: 'gzip' },
    { file: 'halves.data', accept: 'br', sent: 'br' },
    { file: 'index.html', accept: 'gzip, br', sent: 'br' },
    { file: 'halves.wasm', accept: '', sent: 'none' },
    { file: 'icon-192.png', accept: 'gzip, br', sent: 'none', varies: false },
  ];
  for (const c of cases) {
    const own = fs.readFileSync(path.join(root, c.file));
    const first = await get(base, c.file, { 'Accept-Encoding': c.accept });
    const sent = first.headers['content-encoding'] || 'none';
    const same = sent in unpack && unpack[sent](first.body).equals(own);
    const vary = /accept-encoding/i.test(first.headers.vary || '');
    const again = await get(base, c.file, { 'Accept-Encoding': c.accept,
                                            'If-None-Match': first.headers.etag });
    check(first.status === 200 && sent === c.sent && same && vary === (c.varies ?? true) &&
          Number(first.headers['content-length']) === first.body.length && again.status === 304,
          `${c.file} asked with '${c.accept}' comes ${c.sent === 'none' ? 'as it is' : 'as ' + c.sent}, ` +
          `whole, and its tag answers 304 (sent ${sent}, ${first.body.length} of ${own.length} bytes, ` +
          `vary ${vary}, then ${again.status})`);
  }
  // Each form has its own tag, and a tag the browser kept from another form is as good.
  const br = await get(base, 'halves.js', { 'Accept-Encoding': 'br' });
  const gz = await get(base, 'halves.js', { 'Accept-Encoding': 'gzip' });
  const plain = await get(base, 'halves.js', {});
  const crossed = await get(base, 'halves.js', { 'Accept-Encoding': 'br', 'If-None-Match': gz.headers.etag });
  const distinct = new Set([br.headers.etag, gz.headers.etag, plain.headers.etag]).size === 3;
  check(distinct && crossed.status === 304,
        `each form of a file has its own tag and any of them answers 304 (tags ${distinct ? 'distinct' : 'shared'}, ` +
        `gzip's tag asked for brotli: ${crossed.status})`);
  // The page's answer names the game's files, so the browser asks for them before it has read
  // the page; asked for as the page's own script asks (a fetch), each comes once (checked on a
  // first visit).
  const pageLinks = (await get(base, 'index.html', {})).headers.link || '';
  const iconLinks = (await get(base, 'icon-192.png', {})).headers.link;
  const named = ['halves.js', 'halves.data', 'halves.wasm'].every((name) =>
    pageLinks.split(',').some((l) => l.includes(`<${name}>`) && /rel=preload/.test(l) &&
                                     /as=fetch/.test(l) && /crossorigin/.test(l)));
  check(named && iconLinks === undefined,
        `the page's answer has the browser fetch the game's files at once (Link: '${pageLinks}'; ` +
        `an icon's: ${iconLinks})`);

  const { context, page } = await freshPage(browser, base);
  try {
    await open(page, '');
    const sizes = await page.evaluate(() => ['halves.js', 'halves.wasm', 'halves.data'].map((name) => {
      const entry = performance.getEntriesByType('resource').find((e) => e.name.endsWith('/' + name));
      return entry ? [entry.encodedBodySize, entry.decodedBodySize] : [0, 0];
    }));
    check(sizes.every(([sent, unpacked]) => sent > 0 && sent < unpacked),
          `the page downloads its files compressed (${sizes.map((s) => s.join(' of ')).join(', ')} bytes)`);
  } finally {
    await context.close();
  }
}

// The canvas has one pixel per screen pixel up to two to a CSS pixel, and no more: a 3x phone
// draws as a 2x one.
async function pixelRatios(browser, base) {
  const cases = [{ ratio: 1, drawn: 1 }, { ratio: 2, drawn: 2 }, { ratio: 3, drawn: 2 },
                 { ratio: 1.5, drawn: 1.5 }];
  for (const c of cases) {
    const { context, page } = await freshPage(browser, base);
    try {
      await page.setViewport({ ...phone, deviceScaleFactor: c.ratio });
      await open(page, '');
      const size = await page.evaluate(() => {
        const canvas = document.getElementById('canvas');
        return { width: canvas.width, height: canvas.height, css: canvas.clientWidth,
                 cssHeight: canvas.clientHeight };
      });
      const ok = Math.abs(size.width - size.css * c.drawn) <= 1 &&
                 Math.abs(size.height - size.cssHeight * c.drawn) <= 1;
      if (shots && c.ratio === 3) await page.screenshot({ path: path.join(shots, 'web-menu-3x.png') });
      check(ok, `a ${c.ratio}x phone's canvas is drawn at ${c.drawn}x ` +
                `(${size.width} x ${size.height} for ${size.css} x ${size.cssHeight})`);
    } finally {
      await context.close();
    }
  }
}

// A first visit sets up the game's script and data while its code still downloads, so that the
// code starts the moment it is in.
async function startsWhileDownloading(browser, base) {
  const network = await new Network(base).listen();
  network.stall = ['halves.wasm'];
  const { context, page } = await freshPage(browser, network.base);
  try {
    await page.goto(`${network.base}/index.html`);
    const ran = await page.waitForFunction(() => typeof FS === 'object' && FS !== null,
                                           { polling: 100, timeout: 10000 }).then(() => true, () => false);
    const state = await page.evaluate(() => ({ started: !!(window.Module && window.Module.calledRun),
                                               loading: getComputedStyle(document.getElementById('loading')).display }));
    check(ran && !state.started && state.loading !== 'none',
          `the game's script runs while its code still downloads (ran ${ran}, started ${state.started}, ` +
          `loading picture ${state.loading})`);
  } finally {
    await context.close();
    network.close();
  }
}

// The game draws with the WebGL context the page made while the code downloaded, and that
// context is what the game's GL layer asks for.
async function preparedContext(browser, base) {
  const { context, page } = await freshPage(browser, base);
  try {
    await open(page, '');
    const gl = await page.evaluate(() => {
      const asked = GL.currentContext.attributes;
      const made = Module.ctx.getContextAttributes();
      const differ = ['alpha', 'depth', 'stencil', 'antialias'].filter((k) => !!asked[k] !== made[k]);
      return { page: !!Module.preinitializedWebGLContext && Module.ctx === Module.preinitializedWebGLContext,
               version: asked.majorVersion, differ };
    });
    check(gl.page && gl.version === 1 && gl.differ.length === 0,
          `the game draws with the page's own WebGL context, made as the game asks (the page's ${gl.page}, ` +
          `WebGL ${gl.version}, attributes that differ: ${gl.differ.join(', ') || 'none'})`);
  } finally {
    await context.close();
  }
}

// Times every animation-frame callback of the page's next load (the game's whole frame, wasm
// and WebGL calls) into window.halvesFrameTimes.
async function timeAnimationFrames(page) {
  await page.evaluateOnNewDocument(() => {
    const request = window.requestAnimationFrame.bind(window);
    window.halvesFrameTimes = [];
    window.requestAnimationFrame = (callback) => request((time) => {
      const start = performance.now();
      callback(time);
      window.halvesFrameTimes.push(performance.now() - start);
    });
  });
}

async function measurements(browser, base) {
  // The page's weight: what its files come to gzipped, and what the local server sends.
  {
    const zlib = require('zlib');
    const names = fs.readdirSync(root).filter((n) => !n.startsWith('.'));
    let plain = 0, gzipped = 0, sent = 0;
    for (const name of names) {
      const body = fs.readFileSync(path.join(root, name));
      plain += body.length;
      gzipped += Math.min(body.length, zlib.gzipSync(body, { level: 9 }).length);
      sent += (await get(base, name, { 'Accept-Encoding': 'gzip, deflate, br' })).body.length;
    }
    const mb = (n) => (n / 1e6).toFixed(2);
    console.log(`measure: the page's ${names.length} files: ${mb(plain)} MB, ${mb(gzipped)} MB gzip, ` +
                `${mb(sent)} MB as the local server sends them`);
  }
  // A first visit on a phone's network (150 ms, then 1.6 or 9 Mbit/s shared by every request),
  // the CPU 4x slower.
  for (const mbit of [1.6, 9]) {
    const network = await new Network(base).listen();
    network.rate = mbit * 1e6 / 8;
    network.latency = 150;
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport(phone);
    const session = await page.createCDPSession();
    await session.send('Emulation.setCPUThrottlingRate', { rate: 4 });
    // Where the time goes: the animation frames' own times up to the first frame shown.
    await timeAnimationFrames(page);
    const log = new Console(page);
    await page.goto(`${network.base}/index.html?--seed&7`);
    await log.waitFor((l) => l.startsWith('halves: first frame'), 'the first frame', 0, 120);
    const paint = await page.evaluate(() =>
      performance.getEntriesByName('first-contentful-paint')[0]?.startTime ?? NaN);
    const spent = await page.evaluate(() => ({
      files: Math.max(...['halves.js', 'halves.wasm', 'halves.data'].map((name) =>
        performance.getEntriesByType('resource').find((e) => e.name.endsWith('/' + name))?.responseEnd ?? NaN)),
      frame: Math.max(0, ...window.halvesFrameTimes),
      parts: window.Module.halvesStartUp,
    }));
    // Builds that time the parts of their start-up frame say how it divides.
    const parts = spent.parts ? ` (opening the display ${spent.parts.display.toFixed(0)} ms, ` +
      `the sound ${spent.parts.sound.toFixed(0)} ms, building the scene ${spent.parts.scene.toFixed(0)} ms, ` +
      `its first frame ${spent.parts.frame.toFixed(0)} ms)` : '';
    // Builds that make the menu's pictures first say when they have made the rest.
    const warms = fs.readFileSync(path.join(root, 'halves.js'), 'utf8').includes('onWarmedUp');
    const warm = warms && await log.waitFor(
      (l) => l.startsWith('halves: every picture and sound made'), 'the rest made', 0, 60)
      .catch(() => null);
    console.log(`measure: first visit, ${mbit} Mbit/s and CPU x4: loading picture painted at ` +
                `${paint.toFixed(0)} ms, first frame ${firstFrameMs(log)} ms (every file in by ` +
                `${spent.files.toFixed(0)} ms, the start-up frame ${spent.frame.toFixed(0)} ms${parts})` +
                `${warm ? `, every picture and sound made by ${warm.match(/(\d+) ms/)[1]} ms` : ''}`);
    await context.close();
    network.close();
  }
  for (const rate of [1, 4]) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    page.halvesBase = base;
    await page.setViewport(phone);
    await timeAnimationFrames(page);
    const session = await page.createCDPSession();
    await session.send('Network.enable');
    await session.send('Network.setCacheDisabled', { cacheDisabled: true });
    await session.send('Emulation.setCPUThrottlingRate', { rate });
    const log = await open(page, '--trace&--seed&7&--scene&1&--autoplay&both');
    await sleep(3000);
    const times = await page.evaluate(() => {
      const t = window.halvesFrameTimes;
      window.halvesFrameTimes = [];
      return t;
    });
    await sleep(5000);
    const frames = (await page.evaluate(() => window.halvesFrameTimes)).sort((a, b) => a - b);
    const mean = frames.reduce((a, b) => a + b, 0) / frames.length;
    const at = (q) => frames[Math.floor(q * (frames.length - 1))];
    console.log(`measure: CPU x${rate}: load to first frame ${firstFrameMs(log)} ms ` +
                `(start-up frame ${Math.max(...times).toFixed(0)} ms); paddle-ball, computer on both ` +
                `sides: ${frames.length} frames in 5 s, frame mean ${mean.toFixed(2)} ms, median ` +
                `${at(0.5).toFixed(2)} ms, 95th percentile ${at(0.95).toFixed(2)} ms`);
    await context.close();
  }
}

// With the code's download stalled, the page has already made the audio context that the game's
// sound will play through and read the kept preferences: the start waits for the code alone.
async function readyBeforeTheCode(browser, base) {
  const network = await new Network(base).listen();
  network.stall = ['halves.wasm'];
  const { context, page } = await freshPage(browser, network.base);
  try {
    await page.goto(`${network.base}/index.html`);
    const state = await page.waitForFunction(() => {
      if (typeof FS !== 'object' || FS === null) return null;
      const kept = FS.analyzePath('/home/web_user/.config/halves');
      const seen = { audio: !!(Module.SDL2 && Module.SDL2.audioContext),
                     kept: kept.exists && kept.object.mount.type === IDBFS,
                     waitsFor: runDependencies, started: !!Module.calledRun };
      return seen.audio && seen.kept && seen.waitsFor === 1 ? seen : null;
    }, { polling: 100, timeout: 10000 }).then((h) => h.jsonValue(), () => null);
    check(state !== null && !state.started,
          `before its code is in, the page has made the audio context and read the kept preferences ` +
          `(${state ? `the start waits for ${state.waitsFor} thing, started ${state.started}` : 'not both'})`);
  } finally {
    await context.close();
    network.close();
  }
}

// The game sizes its canvas once on its way to the first frame: a window made twice would also
// empty its canvas and size it again, with a new drawing buffer each time. (SDL first tries a
// canvas of one pixel to learn whether the page's style sizes it; that try is not counted.)
async function canvasSizedOnce(browser, base) {
  const { context, page } = await freshPage(browser, base);
  try {
    await page.evaluateOnNewDocument(() => {
      window.halvesCanvasSizes = [];
      for (const side of ['width', 'height']) {
        const own = Object.getOwnPropertyDescriptor(HTMLCanvasElement.prototype, side);
        Object.defineProperty(HTMLCanvasElement.prototype, side, {
          configurable: true, get: own.get,
          set(value) {
            window.halvesCanvasSizes.push({ side, value, at: performance.now() });
            own.set.call(this, value);
          },
        });
      }
    });
    const log = await open(page, '');
    const first = firstFrameMs(log);
    const sizes = (await page.evaluate(() => window.halvesCanvasSizes)).filter((s) => s.at <= first + 1);
    const said = sizes.map((s) => `${s.side} ${s.value}`).join(', ');
    const sized = ['width', 'height'].map((side) => sizes.filter((s) => s.side === side && s.value !== 1));
    check(sized.every((set) => set.length === 1 && set[0].value > 1),
          `the game sizes its canvas once before its first frame (${said || 'never'})`);
  } finally {
    await context.close();
  }
}

// Pictures are made at the size the screen draws them, whether the page starts on the menu
// (made as it first draws them) or straight in a game or a series (all made before its first
// frame): none is made larger than the screen asks for.
async function picturesMadeForTheScreen(browser, base) {
  for (const query of ['', '--scene&1', '--party&3']) {
    const { context, page } = await freshPage(browser, base);
    try {
      const log = await open(page, query);
      const mark = log.lines.length;
      await page.evaluate(() => window.Module._HalvesTellPictures());
      await log.waitFor((l) => l === 'halves: pictures told', 'the pictures made', mark, 5)
        .catch(() => {});
      const made = log.lines.slice(mark).map((l) => l.match(/^halves: picture (\S+) made at ([\d.]+), wanted ([\d.]+)/))
        .filter(Boolean).map((m) => ({ name: m[1], made: Number(m[2]), wanted: Number(m[3]) }));
      const larger = made.filter((p) => p.made > p.wanted + 1e-4);
      check(made.length > 0 && larger.length === 0,
            `starting with '${query || 'nothing'}', no picture is made larger than the screen asks for ` +
            `(${made.length} made; larger: ${larger.slice(0, 4).map((p) => `${p.name} ${p.made} for ${p.wanted}`).join(', ') || 'none'})`);
    } finally {
      await context.close();
    }
  }
}

// The canvas has its size before the page makes its WebGL context, and nothing sets a size on
// it after that, up to the first frame: its drawing buffer is made once, while the code
// downloads.
async function drawingBufferMadeOnce(browser, base) {
  const { context, page } = await freshPage(browser, base);
  try {
    await page.evaluateOnNewDocument(() => {
      window.halvesCanvasEvents = [];
      for (const side of ['width', 'height']) {
        const own = Object.getOwnPropertyDescriptor(HTMLCanvasElement.prototype, side);
        Object.defineProperty(HTMLCanvasElement.prototype, side, {
          configurable: true, get: own.get,
          set(value) {
            window.halvesCanvasEvents.push({ what: `${side} ${value}`, at: performance.now() });
            own.set.call(this, value);
          },
        });
      }
      const getContext = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (...args) {
        const made = getContext.apply(this, args);
        if (made && !this.halvesContextTold) {
          this.halvesContextTold = true;
          window.halvesCanvasEvents.push({ what: 'context', at: performance.now() });
        }
        return made;
      };
    });
    const log = await open(page, '');
    const first = firstFrameMs(log);
    const events = (await page.evaluate(() => window.halvesCanvasEvents)).filter((e) => e.at <= first + 1);
    const made = events.findIndex((e) => e.what === 'context');
    const after = made < 0 ? [] : events.slice(made + 1).map((e) => e.what);
    check(made > 0 && after.length === 0,
          `the canvas is sized before its context is made and not after, up to the first frame ` +
          `(${events.map((e) => e.what).join(', ')})`);
  } finally {
    await context.close();
  }
}

// The kept preferences' database is opened once on a first visit, by the page's head while the
// game's script still downloads; the game's file system reads through that connection.
async function prefsOpenedByThePage(browser, base) {
  const network = await new Network(base).listen();
  network.stall = ['halves.js'];
  const { context, page } = await freshPage(browser, network.base);
  try {
    await page.evaluateOnNewDocument(() => {
      window.halvesOpens = [];
      const open = IDBFactory.prototype.open;
      IDBFactory.prototype.open = function (name, ...rest) {
        window.halvesOpens.push(name);
        return open.call(this, name, ...rest);
      };
    });
    await page.goto(`${network.base}/index.html`);
    // With the game's script held back, the page alone has asked, and its database is ready.
    const early = await page.waitForFunction(
      () => window.halvesEarlyPrefs && window.halvesEarlyPrefs.then((db) => !!db),
      { polling: 100, timeout: 10000 }).then((h) => h.jsonValue(), () => false);
    const before = await page.evaluate(() => window.halvesOpens.slice());
    network.stall = [];
    await page.reload();
    const log = new Console(page);
    await log.waitFor((l) => l.startsWith('halves: first frame'), 'the first frame', 0, 60);
    const opens = await page.evaluate(() => window.halvesOpens.slice());
    const taken = await page.evaluate(() => !!IDBFS.dbs['/home/web_user/.config/halves']);
    check(early && before.length === 1 && opens.length === 1 && taken,
          `the page opens the kept preferences once, before the game's script is in, and the game ` +
          `reads through it (before the script: ${before.join(', ') || 'none'}; ` +
          `to the first frame: ${opens.join(', ') || 'none'})`);
  } finally {
    await context.close();
    network.close();
  }
}

main().catch((error) => {
  console.log(`FAIL ${error.message}`);
  process.exit(1);
});
