// SPDX-License-Identifier: MIT
// Touch controls, shown where the device has a touch screen (a coarse
// pointer, or the first touch): a cross to steer, a fire button, and a tap
// on the picture, which is SPACE (it starts play at the title). They hold
// and release the game's keys through Module.tieni, the same key state the
// keyboard drives, so the game sees the keys it knows. Every finger is
// followed on its own: one can steer while another fires, and a thumb can
// roll from one arrow to the next, or between two for a diagonal. Beside
// them a pause button pauses and resumes play.
'use strict';

(function () {
   const corpo = document.body;
   const croce = document.getElementById('croce');
   const fuoco = document.getElementById('fuoco');
   const palco = document.getElementById('palco');
   const dita = new Map();  // pointer id: the key codes that finger holds
   let tenuti = new Set();  // the codes held for the game, all fingers together
   const tocco = window.matchMedia('(pointer: coarse)');

   // The controls show, and the page lays itself out for a touch screen.
   function mostra() {
      if (corpo.classList.contains('tocco')) return;
      corpo.classList.add('tocco');
      document.dispatchEvent(new Event('aerolla-tocco'));
   }
   if (tocco.matches) mostra();
   tocco.addEventListener('change', () => tocco.matches && mostra());
   window.addEventListener('touchstart', mostra, {passive: true, once: true});

   // Tells the game of every code that changed since the last time.
   function aggiorna() {
      const ora = new Set();
      for (const codici of dita.values()) for (const c of codici) ora.add(c);
      const gioco = window.Module;
      if (gioco && gioco.tieni) {
         for (const c of tenuti) if (!ora.has(c)) gioco.tieni(c, gioco.fonti.tocco, false);
         for (const c of ora) if (!tenuti.has(c)) gioco.tieni(c, gioco.fonti.tocco, true);
      }
      tenuti = ora;
      for (const b of document.querySelectorAll('#comandi button'))
         b.classList.toggle('premuto', ora.has(b.dataset.codice));
   }

   // The arrows under a finger on the cross: by its angle from the centre,
   // in eight sectors, so that between two arrows both are held; none in
   // the middle.
   function direzioni(e) {
      const r = croce.getBoundingClientRect();
      const dx = e.clientX - (r.left + r.width / 2), dy = e.clientY - (r.top + r.height / 2);
      if (Math.hypot(dx, dy) < r.width * 0.12) return [];
      const settore = Math.round(Math.atan2(dy, dx) / (Math.PI / 4));  // -4..4, 0 is right
      const codici = [];
      if (Math.abs(settore) <= 1) codici.push('ArrowRight');
      if (Math.abs(settore) >= 3) codici.push('ArrowLeft');
      if (settore >= 1 && settore <= 3) codici.push('ArrowDown');
      if (settore <= -1 && settore >= -3) codici.push('ArrowUp');
      return codici;
   }

   // A finger on the cross holds the arrows under it, following it as it moves.
   function sullacroce(e) {
      e.preventDefault();
      if (e.type === 'pointerdown') croce.setPointerCapture(e.pointerId);
      else if (!dita.has(e.pointerId)) return;
      dita.set(e.pointerId, direzioni(e));
      aggiorna();
   }
   croce.addEventListener('pointerdown', sullacroce);
   croce.addEventListener('pointermove', sullacroce);

   // A finger on fire holds SPACE.
   fuoco.addEventListener('pointerdown', (e) => {
      e.preventDefault();
      fuoco.setPointerCapture(e.pointerId);
      dita.set(e.pointerId, ['Space']);
      aggiorna();
   });

   // A tap on the picture while the game runs is SPACE, held for at least a
   // few frames: the title looks at the keys when it wakes, and a quick tap
   // may be over before then.
   const breve = 120;  // ms
   palco.addEventListener('pointerdown', (e) => {
      if (corpo.dataset.stato !== 'gioca' || e.pointerType === 'mouse') return;
      const dito = e.pointerId, inizio = performance.now();
      dita.set(dito, ['Space']);
      aggiorna();
      const lascia = () => {
         window.removeEventListener('pointerup', lascia);
         window.removeEventListener('pointercancel', lascia);
         setTimeout(() => rilascia(dito), Math.max(0, inizio + breve - performance.now()));
      };
      window.addEventListener('pointerup', lascia);
      window.addEventListener('pointercancel', lascia);
   });

   // A finger lifted, or taken away by the browser, lets go of its keys.
   function rilascia(dito) {
      if (dita.delete(dito)) aggiorna();
   }
   for (const tipo of ['pointerup', 'pointercancel', 'lostpointercapture'])
      for (const el of [croce, fuoco]) el.addEventListener(tipo, (e) => rilascia(e.pointerId));

   // The pause button is P's: a tap pauses, another resumes.
   document.getElementById('sosta').addEventListener('click', () => window.Aerollacomanda('sosta'));

   // A screen reader's press (a click with no pointer) holds the key briefly.
   for (const b of document.querySelectorAll('#comandi button[data-codice]'))
      b.addEventListener('click', (e) => {
         if (e.detail !== 0) return;
         const dito = 'lettore:' + b.dataset.codice;
         dita.set(dito, [b.dataset.codice]);
         aggiorna();
         setTimeout(() => rilascia(dito), 200);
      });

   // The game lets go of every key when the page loses the focus or is
   // hidden; the fingers are forgotten with them.
   function dimentica() {
      dita.clear();
      tenuti = new Set();
      aggiorna();
   }
   window.addEventListener('blur', dimentica);
   window.addEventListener('pagehide', dimentica);
   document.addEventListener('visibilitychange', () => document.hidden && dimentica());
})();
