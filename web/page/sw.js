// The page's service worker: after one visit the page opens and converts
// with no network. The build writes the site's version and files below.
// The page itself is asked of the network first, so that a new build is
// seen on the next visit, and comes from the cache when there is no
// network; every other file carries the version in its address, so the
// cache may answer it without asking.
'use strict';

const SITE = { version: 'unbuilt', files: [] };
const CACHE = `kovra-${SITE.version}`;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(SITE.files)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith('kovra-') && name !== CACHE)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const { request } = event;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  if (request.mode === 'navigate') {
    event.respondWith(fetch(request).then((response) => {
      if (response.ok) {
        const copy = response.clone();
        caches.open(CACHE).then((cache) => cache.put('./', copy));
      }
      return response;
    }).catch(() => caches.open(CACHE).then((cache) => cache.match('./'))
      .then((page) => page || Response.error())));
    return;
  }
  event.respondWith(caches.open(CACHE).then((cache) => cache.match(request).then((kept) => kept || fetch(request)
    .then((response) => {
      if (response.ok && new URL(request.url).search) cache.put(request, response.clone());
      return response;
    }))));
});
