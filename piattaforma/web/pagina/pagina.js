// SPDX-License-Identifier: MIT
// The page around one edition: loading progress, the wait for SPACE (sound
// may start only after a key or a click), the canvas scaled to the window,
// full screen, and what the page says when the game has ended.
'use strict';

(function () {
   const corpo = document.body;
   const tela = document.getElementById('canvas');
   const palco = document.getElementById('palco');
   const messaggio = document.getElementById('messaggio');
   const progresso = document.getElementById('progresso');
   const larghezza = Number(corpo.dataset.larghezza), altezza = Number(corpo.dataset.altezza);
   // Keys the game uses, which must not scroll the page or press buttons.
   const tastidelgioco = new Set(['ArrowLeft', 'ArrowRight', 'ArrowUp', 'ArrowDown', 'Space']);

   // The page's state (loading, ready, playing, ended) and what it says.
   function stato(nome, testo) {
      corpo.dataset.stato = nome;
      if (testo !== undefined) messaggio.textContent = testo;
   }

   // The largest whole multiple of the game's size that fits, so pixels stay
   // square and crisp; a window smaller than the game gets a plain fit.
   function adatta() {
      const scala = Math.min(palco.clientWidth / larghezza, palco.clientHeight / altezza);
      const intera = scala >= 1 ? Math.floor(scala) : scala;
      tela.style.width = Math.floor(larghezza * intera) + 'px';
      tela.style.height = Math.floor(altezza * intera) + 'px';
   }

   let pronto = false;
   // The first SPACE or click starts the program, and with it the sound.
   function avvia() {
      if (!pronto || corpo.dataset.stato !== 'pronto') return;
      stato('gioca');
      tela.focus();
      Module.callMain([]);
   }

   window.addEventListener('keydown', function (e) {
      if (tastidelgioco.has(e.code)) e.preventDefault();
      if (e.code === 'Space' && !e.repeat) avvia();
   });
   document.getElementById('avviso').addEventListener('click', avvia);
   document.getElementById('schermointero').addEventListener('click', function () {
      document.documentElement.requestFullscreen().then(() => tela.focus(), () => {});
   });
   window.addEventListener('resize', adatta);
   document.addEventListener('fullscreenchange', adatta);
   window.addEventListener('load', function () {
      adatta();
      tela.focus();
   });
   adatta();

   window.Module = {
      canvas: tela,
      // Emscripten reports the data package's download as "text (done/total)".
      setStatus: function (testo) {
         const parti = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(testo || '');
         if (parti) progresso.value = Number(parti[1]) / Number(parti[2]);
      },
      onRuntimeInitialized: function () {
         pronto = true;
         progresso.value = 1;
         stato('pronto', 'Press SPACE to play');
      },
      onExit: function () {
         stato('finito', 'The game has ended. Reload the page to play again.');
      },
      onAbort: function (motivo) {
         stato('guasto', 'The game stopped: ' + motivo);
      },
      printErr: function (testo) {
         console.error(testo);
      },
   };
})();
