// Keeps the game on the phone after the first visit: every answer from the network refreshes
// the copy, and without a network the copy answers, so the game starts offline.
var CACHE = 'halves';
var FILES = ['./', 'index.html', 'halves.js', 'halves.wasm', 'halves.data',
             'manifest.webmanifest', 'icon-192.png', 'icon-512.png'];

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) { return cache.addAll(FILES); })
    .then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(self.clients.claim());
});

self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== location.origin) return;
  event.respondWith(fetch(request).then(function (response) {
    if (response.ok) {
      var copy = response.clone();
      caches.open(CACHE).then(function (cache) { cache.put(request, copy); });
    }
    return response;
  }, function () {
    // The query string carries the command line; the page itself is the same.
    return caches.match(request, { ignoreSearch: true });
  }));
});
