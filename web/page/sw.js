// Keeps the game playable offline: the build is cached when the worker installs; then every
// request goes to the network first (a new build is picked up at once) and to the cache when
// there is no network. The server varies its encoding (brotli, gzip) by request; the copy kept
// is the decoded file, good for any request.
'use strict';
var CACHE = 'pebblewick-v1';
var FILES = ['./', 'index.html', 'host.js', 'pebblewick.js', 'pebblewick.wasm', 'pebblewick.data',
             'download.json', 'manifest.webmanifest', 'icon.svg', 'icon-192.png', 'icon-512.png'];

self.addEventListener('install', function (e) {
  e.waitUntil(caches.open(CACHE).then(function (c) { return c.addAll(FILES); }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (e) {
  e.waitUntil(self.clients.claim());
});

self.addEventListener('fetch', function (e) {
  if (e.request.method !== 'GET') return;
  e.respondWith(fetch(e.request).then(function (r) {
    if (r.ok && new URL(e.request.url).origin === location.origin) {
      var copy = r.clone();
      caches.open(CACHE).then(function (c) { c.put(e.request, copy); });
    }
    return r;
  }, function () {
    return caches.match(e.request, { ignoreSearch: true, ignoreVary: true }).then(function (r) {
      return r || Response.error();
    });
  }));
});
