// Keeps the page usable offline once it has been loaded. Every file of the
// folder is kept at installation; afterwards each is fetched from the
// network while there is one, so that a new version shows at once, and the
// kept copy answers only when the network fails.
'use strict';

const CACHE = 'hakohige';
const MODULES = ['app.js']; // the build bundles the page's modules into one
const FILES = ['./', 'index.html', 'style.css', ...MODULES, 'hakohige.js', 'hakohige.wasm', 'データC2.xlsx',
  'icon.svg', 'favicon.ico', 'manifest.webmanifest', 'icon-192.png', 'icon-512.png', 'icon-maskable-512.png',
  'apple-touch-icon.png'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => event.waitUntil(self.clients.claim()));

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(fetch(request).then((response) => {
    if (response.ok) {
      const copy = response.clone();
      event.waitUntil(caches.open(CACHE).then((cache) => cache.put(request, copy)));
    }
    return response;
  }, () => caches.match(request, { ignoreSearch: true }).then((kept) => kept || Response.error())));
});
