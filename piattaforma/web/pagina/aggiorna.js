// SPDX-License-Identifier: MIT
// Offline play and updates, on every page of the site. The service worker
// (servizio.js) keeps the whole site in a cache named after its build and
// answers from it, network or none. A new build is a new servizio.js: the
// browser finds it when a page loads, the new worker fills a cache of its
// own beside the old one and waits; the pages show "Update", and a press
// lets the new worker take over and reloads (otherwise it takes over once
// every page of the site has been closed). The old cache is deleted then.
// Where the browser offers to install the site as an app, the index page
// shows "Install".
'use strict';

(function () {
   const aggiorna = document.getElementById('aggiorna');
   const installa = document.getElementById('installa');
   if (!('serviceWorker' in navigator)) return;

   // A worker waiting to take over: offer it.
   function offri(lavoratore) {
      if (!aggiorna || !lavoratore) return;
      aggiorna.hidden = false;
      aggiorna.onclick = () => lavoratore.postMessage('aggiorna');
   }

   navigator.serviceWorker.register('servizio.js').then((registro) => {
      if (navigator.serviceWorker.controller) offri(registro.waiting);
      registro.addEventListener('updatefound', () => {
         const nuovo = registro.installing;
         nuovo.addEventListener('statechange', () => {
            if (nuovo.state === 'installed' && navigator.serviceWorker.controller) offri(nuovo);
         });
      });
   }, (e) => console.warn('no offline play:', e.message));

   // The new worker took over this page: its files are the new build's.
   let ricaricata = false;
   const controllato = !!navigator.serviceWorker.controller;
   navigator.serviceWorker.addEventListener('controllerchange', () => {
      if (controllato && !ricaricata) {
         ricaricata = true;
         location.reload();
      }
   });

   window.addEventListener('beforeinstallprompt', (e) => {
      if (!installa) return;
      e.preventDefault();
      installa.hidden = false;
      installa.onclick = () => {
         installa.hidden = true;
         e.prompt();
      };
   });
})();
