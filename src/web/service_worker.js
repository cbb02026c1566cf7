// Keeps the site's files in the browser, so that after one visit the game loads and plays with
// the network gone. The build writes in the files it keeps and a cache name drawn from their
// contents: a new build is a new worker, whose cache replaces the old one once it is ready.
const CACHE = '@SITE_CACHE@';
const FILES = '@SITE_FILES@'.split(' ');

self.addEventListener('install', (event) => {
  // Asked of the server again rather than taken as the browser's cache holds them, which may be
  // an older build's; the files the page has just loaded come back as "not modified".
  event.waitUntil(caches.open(CACHE)
                      .then((cache) => cache.addAll(FILES.map((file) => new Request(file, { cache: 'no-cache' }))))
                      .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
                      .then(
                          (names) => Promise.all(names.filter((name) => name.startsWith('turfdash-') && name !== CACHE)
                                                     .map((name) => caches.delete(name))))
                      .then(() => self.clients.claim()));
});

// The site's own files come from the cache, anything else from the network as usual.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then(async (cache) => {
    const kept = await cache.match(request, { ignoreSearch: true, ignoreVary: true }) ??
        (request.mode === 'navigate' ? await cache.match('./', { ignoreVary: true }) : undefined);
    return kept ?? fetch(request);
  }));
});
