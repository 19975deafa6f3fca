// SPDX-License-Identifier: MIT
// Pads, through the Gamepad API's standard mapping, looked at each display
// refresh: the d-pad and the left stick (past a quarter of its travel) hold
// the arrows, A and the right trigger hold SPACE, Back holds ESC. Start
// pressed during play pauses and resumes; pressed anywhere else (the page
// waiting, the title) it holds SPACE, which plays, for as long as it is held.
// They hold the game's keys through Module.tieni, the key state the keyboard
// and the touch controls drive, as a source of their own; the page asks
// Aerollapad whether a pad asks to play.
'use strict';

(function () {
   const zonamorta = 0.25;
   let tenuti = new Set();      // the codes held for the game, all pads together
   let trattenuti = new Set();  // held when the page started a game: not a press in it
   let start = false;           // a pad held Start at the last look
   let startgioca = false;      // and that press plays (SPACE), not pauses

   // Whether the game is in play, where Start pauses.
   function ingioco() {
      return document.body.dataset.stato === 'gioca' && window.Module && window.Module.titolo === false;
   }

   // The codes one pad in the standard mapping holds.
   function codici(p, ora) {
      const b = (i) => Boolean(p.buttons[i] && p.buttons[i].pressed);
      const x = p.axes[0] || 0, y = p.axes[1] || 0;
      if (b(14) || x < -zonamorta) ora.add('ArrowLeft');
      if (b(15) || x > zonamorta) ora.add('ArrowRight');
      if (b(12) || y < -zonamorta) ora.add('ArrowUp');
      if (b(13) || y > zonamorta) ora.add('ArrowDown');
      if (b(0) || b(7)) ora.add('Space');
      if (b(8)) ora.add('Escape');
   }

   // Every connected pad's codes, less those still held since a game began.
   function leggi() {
      const ora = new Set();
      let startora = false;
      for (const p of (navigator.getGamepads ? navigator.getGamepads() : []))
         if (p && p.connected && p.mapping === 'standard') {
            codici(p, ora);
            startora = startora || Boolean(p.buttons[9] && p.buttons[9].pressed);
         }
      if (startora && !start) {
         startgioca = !ingioco();
         if (!startgioca) window.Aerollacomanda('sosta');
      }
      start = startora;
      if (start && startgioca) ora.add('Space');
      for (const c of trattenuti) if (!ora.has(c)) trattenuti.delete(c);
      for (const c of trattenuti) ora.delete(c);
      return ora;
   }

   // Tells the game what the pads hold. What they hold is told again each
   // refresh: the page lets every key go when it loses the focus, and a pad,
   // unlike a keyboard, is still heard.
   function guarda() {
      const ora = leggi(), gioco = window.Module;
      if (gioco && gioco.tieni && gioco.fonti) {
         for (const c of tenuti) if (!ora.has(c)) gioco.tieni(c, gioco.fonti.pad, false);
         for (const c of ora) gioco.tieni(c, gioco.fonti.pad, true);
      }
      tenuti = ora;
      requestAnimationFrame(guarda);
   }
   requestAnimationFrame(guarda);

   window.Aerollapad = {
      // True while a pad holds A, the trigger or Start: the page's SPACE.
      gioca: () => tenuti.has('Space'),
      // A game begins: what the pads hold now is the press that started it.
      trattieni() {
         trattenuti = new Set(tenuti);
         tenuti = new Set();
      },
   };
})();
