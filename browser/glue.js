// Joins the game to the page: command line from the query string, trace to the console,
// preferences kept in IndexedDB, audio unlocked by a real gesture and stopped while hidden.
// Linked in front of the game's own JavaScript, so FS and IDBFS are in scope.

// index.html?--trace&--seed&7 runs `halves --trace --seed 7`. The words reach the game still
// %-escaped: it decodes them and reads only its own (engine/run/QueryString.h), so a malformed
// escape is refused there like any bad command line rather than stopping this script.
Module['arguments'] = location.search.length > 1
  ? location.search.slice(1).split('&').filter(Boolean)
  : [];
// A phone that asks for less motion starts without camera shake.
if (window.matchMedia && window.matchMedia('(prefers-reduced-motion: reduce)').matches &&
    Module['arguments'].indexOf('--reduced-motion') < 0)
  Module['arguments'].push('--reduced-motion');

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

// A kept entry the game cannot use is set aside, as the desktop keeps a damaged file beside
// itself, so that saving works again; the page says so once.
function halvesStartAfresh(why) {
  console.warn('halves: the kept preferences could not be used (' + why +
               '); the game starts with the defaults');
  if (Module['onPreferencesReset']) Module['onPreferencesReset']();
}

function halvesRemoveTree(path) {
  if (FS.isDir(FS.stat(path).mode)) {
    FS.readdir(path).forEach(function (name) {
      if (name !== '.' && name !== '..') halvesRemoveTree(path + '/' + name);
    });
    FS.rmdir(path);
  } else {
    FS.unlink(path);
  }
}

// A folder where the file belongs: the game would never write over it.
function halvesSetAsideFolder() {
  var file = halvesPrefsDir + '/prefs';
  var found = FS.analyzePath(file);
  if (!found.exists || !FS.isDir(found.object.mode)) return;
  var aside = file + '.corrupt';
  if (FS.analyzePath(aside).exists) halvesRemoveTree(aside);
  FS.rename(file, aside);
  halvesStartAfresh('a folder in place of the file, now ' + aside);
}

// A database this build cannot open (made at a newer version) or one without the store holds
// nothing the game can read, and would refuse every save: it goes, and a new one is made.
function halvesRecoverStore(error, done) {
  var open = IDBFS.indexedDB().open(halvesPrefsDir);
  open.onerror = function (e) {
    e.preventDefault();
    console.warn('halves: cannot read the kept preferences: ' + error);
    done();
  };
  open.onsuccess = function () {
    var db = open.result;
    var unusable = db.version > IDBFS.DB_VERSION ||
                   !db.objectStoreNames.contains(IDBFS.DB_STORE_NAME);
    var version = db.version;
    db.close();
    if (!unusable) {
      console.warn('halves: cannot read the kept preferences: ' + error);
      done();
      return;
    }
    var remove = IDBFS.indexedDB().deleteDatabase(halvesPrefsDir);
    remove.onerror = function (e) {
      e.preventDefault();
      console.warn('halves: cannot read or replace the kept preferences: ' + error);
      done();
    };
    remove.onsuccess = function () {
      FS.syncfs(true, function (again) {
        if (again) console.warn('halves: cannot keep the preferences: ' + again);
        else halvesStartAfresh('a database at version ' + version + ' without its store');
        done();
      });
    };
  };
}

// Reads the kept preferences into the file system; the game starts once they are in. Called at
// the end of the game's script (early.js), so the read overlaps the code's download.
function halvesMountPrefs() {
  FS.mkdirTree(halvesPrefsDir);
  FS.mount(IDBFS, {}, halvesPrefsDir);
  // The game writes a temporary file and renames it over the old one: that rename is a save.
  var rename = FS.rename;
  FS.rename = function (from, to) {
    rename(from, to);
    if (to.indexOf(halvesPrefsDir + '/') === 0) halvesSavePrefs();
  };
  Module['addRunDependency']('halves-prefs');
  var done = function () { Module['removeRunDependency']('halves-prefs'); };
  var read = function () {
    FS.syncfs(true, function (err) {
      if (err) {
        halvesRecoverStore(err, done);
        return;
      }
      halvesSetAsideFolder();
      done();
    });
  };
  // The page opened the database already (index.html); the file system takes it over where it
  // is the one it would open itself, and opens its own otherwise.
  var early = window['halvesEarlyPrefs'];
  window['halvesEarlyPrefs'] = null;
  if (!early) {
    read();
    return;
  }
  early.then(function (db) {
    if (db && db.version === IDBFS.DB_VERSION &&
        db.objectStoreNames.contains(IDBFS.DB_STORE_NAME) && !IDBFS.dbs[halvesPrefsDir])
      IDBFS.dbs[halvesPrefsDir] = db;
    else if (db)
      db.close();
    read();
  });
}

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

// Every picture and sound is made by now: frames from here on are the game's own.
Module['onWarmedUp'] = function () {
  console.info('halves: every picture and sound made ' + Math.round(performance.now()) +
               ' ms after the page opened');
};

// The screen stays on while a game is played: the lock is asked for in a game scene, let go on
// the menu and while the page is hidden (where the browser drops it anyway), asked for again
// when the page comes back.
var halvesScreenWanted = false;
var halvesScreenLock = null;
var halvesScreenAsking = false;
function halvesKeepScreen() {
  var wanted = halvesScreenWanted && !document.hidden;
  if (!wanted) {
    if (halvesScreenLock) halvesScreenLock.release().catch(function () {});
    halvesScreenLock = null;
    return;
  }
  if (halvesScreenLock || halvesScreenAsking || !navigator.wakeLock) return;
  halvesScreenAsking = true;
  navigator.wakeLock.request('screen').then(function (lock) {
    halvesScreenAsking = false;
    halvesScreenLock = lock;
    lock.addEventListener('release', function () {
      if (halvesScreenLock === lock) halvesScreenLock = null;
    });
    // The page may have gone to the menu or behind another while the browser answered.
    halvesKeepScreen();
  }, function (error) {
    halvesScreenAsking = false;
    console.info('halves: the screen may dim (' + error.message + ')');
  });
}
Module['onScene'] = function (scene) {
  halvesScreenWanted = scene !== 0;
  halvesKeepScreen();
  if (Module['onSceneShown']) Module['onSceneShown'](scene);
};
document.addEventListener('visibilitychange', halvesKeepScreen);

// SDL cancels every touch to keep the browser from making mouse clicks of it. A touchcancel,
// or a touch the browser has already taken for a scroll, cannot be cancelled (nor does it make
// a click), and asking only prints an error on the console.
(function () {
  if (typeof TouchEvent === 'undefined') return;
  var cancel = TouchEvent.prototype.preventDefault;
  TouchEvent.prototype.preventDefault = function () {
    if (this.cancelable) cancel.call(this);
  };
})();

// Until the page has had a gesture that ends (a tap, a key) the browser refuses to start the
// sound and says so on the console; SDL asks at every touch's start. Asking is left until
// it can work: the first tap's end starts the sound (above).
(function () {
  var Context = window.AudioContext || window.webkitAudioContext;
  if (!Context || !navigator.userActivation) return;
  var resume = Context.prototype.resume;
  Context.prototype.resume = function () {
    if (!navigator.userActivation.hasBeenActive) return Promise.resolve();
    return resume.call(this);
  };
})();
