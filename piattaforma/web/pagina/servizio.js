// SPDX-License-Identifier: MIT
// The site's service worker, written by sito.mjs with this build's name and
// files: on its first visit the browser stores every file of the site, and
// from then on the pages and the games come from that store, with or
// without a network. A new build replaces the store (see aggiorna.js).
'use strict';

const negozio = 'aerolla-{{versione}}';
const file = {{file}};

// Every file, asked of the server itself, not of the browser's HTTP cache.
self.addEventListener('install', (e) => {
   e.waitUntil(caches.open(negozio).then((c) =>
      c.addAll(file.map((f) => new Request(f, {cache: 'no-cache'})))));
});

// Taking over: the stores of older builds go, and the open pages are ours.
self.addEventListener('activate', (e) => {
   e.waitUntil(caches.keys()
                  .then((nomi) => Promise.all(nomi.filter((n) => n.startsWith('aerolla-') && n !== negozio)
                                                 .map((n) => caches.delete(n))))
                  .then(() => self.clients.claim()));
});

// A page's "Update": the waiting worker takes over at once.
self.addEventListener('message', (e) => {
   if (e.data === 'aggiorna') self.skipWaiting();
});

// The site's files from the store; anything else from the network, and
// where there is none a plain 503: the answer is always a response, never a
// failure the browser reports as the worker's.
const senzarete = () => new Response('not stored for offline play\n', {status: 503, headers: {'Content-Type': 'text/plain'}});
self.addEventListener('fetch', (e) => {
   if (e.request.method !== 'GET') return;
   e.respondWith(caches.open(negozio)
                    .then((c) => c.match(e.request, {ignoreSearch: true}))
                    .catch(() => undefined)
                    .then((r) => r || fetch(e.request).catch(senzarete)));
});
