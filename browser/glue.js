// Joins the game to the page: command line from the query string, trace to the console,
// preferences kept in IndexedDB, audio unlocked by a real gesture and stopped while hidden.
// Linked in front of the game's own JavaScript, so FS and IDBFS are in scope.

// index.html?--trace&--seed&7 runs `halves --trace --seed 7`. The words reach the game still
// %-escaped: it decodes them and reads only its own (engine/QueryString.h), so a malformed
// escape is refused there like any bad command line rather than stopping this script.
Module['arguments'] = location.search.length > 1
  ? location.search.slice(1).split('&').filter(Boolean)
  : [];
// What the game prints before its first frame (--help, --version) is shown on the page.
Module['said'] = [];
var halvesFirstFrame = false;
Module['print'] = function (text) {
  console.log(text);
  if (!halvesFirstFrame) Module['said'].push(text);
};
Module['printErr'] = function (text) { console.warn(text); };

// Where Preferences::DefaultFile() lands with the browser's HOME.
var halvesPrefsDir = '/home/web_user/.config/halves';
var halvesSyncing = false;
var halvesSyncAgain = false;

function halvesSavePrefs() {
  if (halvesSyncing) { halvesSyncAgain = true; return; }
  halvesSyncing = true;
  FS.syncfs(false, function (err) {
    halvesSyncing = false;
    if (err) console.warn('halves: cannot keep the preferences: ' + err);
    if (halvesSyncAgain) { halvesSyncAgain = false; halvesSavePrefs(); }
  });
}

Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  FS.mkdirTree(halvesPrefsDir);
  FS.mount(IDBFS, {}, halvesPrefsDir);
  // The game writes a temporary file and renames it over the old one: that rename is a save.
  var rename = FS.rename;
  FS.rename = function (from, to) {
    rename(from, to);
    if (to.indexOf(halvesPrefsDir + '/') === 0) halvesSavePrefs();
  };
  Module['addRunDependency']('halves-prefs');
  FS.syncfs(true, function (err) {
    if (err) console.warn('halves: cannot read the kept preferences: ' + err);
    Module['removeRunDependency']('halves-prefs');
  });
});

function halvesAudio() {
  return Module['SDL2'] && Module['SDL2'].audioContext;
}

// Browsers start audio suspended and allow it to start only inside the handler of a gesture
// that ends (not touchstart, where Emscripten's own unlock listens).
var halvesAudioWanted = false;
function halvesUnlockAudio() {
  var context = halvesAudio();
  if (!context || document.hidden) return;
  halvesAudioWanted = true;
  if (context.state !== 'running') context.resume();
}
['touchend', 'pointerup', 'mousedown', 'keydown'].forEach(function (type) {
  document.addEventListener(type, halvesUnlockAudio, true);
});

document.addEventListener('visibilitychange', function () {
  var context = halvesAudio();
  if (document.hidden) {
    if (context) context.suspend();
  } else if (context && halvesAudioWanted) {
    context.resume();
  }
  if (Module['calledRun']) Module['_HalvesPageVisible'](document.hidden ? 0 : 1);
});

Module['onGameFrame'] = function () {
  halvesFirstFrame = true;
  Module['said'] = [];
  var context = halvesAudio();
  if (context) {
    console.info('halves: audio ' + context.state);
    context.addEventListener('statechange', function () {
      console.info('halves: audio ' + context.state);
    });
  }
  console.info('halves: first frame ' + Math.round(performance.now()) + ' ms after the page opened');
  if (Module['onFirstFrame']) Module['onFirstFrame']();
};
