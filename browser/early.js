// Runs last in the game's script (linked with --post-js), once its file system is set up and
// usually while its code still downloads: what the game's start would wait for begins now.

// Reading the kept preferences out of IndexedDB takes tens of milliseconds, and the game does
// not start before they are in.
halvesMountPrefs();

// Making the audio context takes a slow phone a tenth of a second of the first frame, where SDL
// opens the sound; SDL takes a context it finds made. Left for the next task, so that the page
// can first hand the code on to the compiler should its headers be in.
setTimeout(function () {
  var Context = window.AudioContext || window.webkitAudioContext;
  var sdl = Module['SDL2'] = Module['SDL2'] || {};
  if (!Context || sdl.audioContext) return;
  sdl.audioContext = new Context();
  // As SDL does with a context it makes itself.
  if (typeof autoResumeAudioContext === 'function') autoResumeAudioContext(sdl.audioContext);
}, 0);
