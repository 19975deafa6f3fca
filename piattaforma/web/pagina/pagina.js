// SPDX-License-Identifier: MIT
// The page around one edition: loading, the wait for SPACE, a tap or a
// pad's A or Start (sound may start only after a key, a click or a touch, so
// after a pad's press the page says it waits for one), the canvas scaled to the
// window, full screen, the line the game shows over the picture (paused, the
// volume), the mute button, and, when the game has ended, another game.
//
// The page fetches the program's wasm and data package itself, once: each
// game is a fresh instance of the program made from them, so playing again
// needs neither a reload nor the network.
'use strict';

(function () {
   const corpo = document.body;
   const tela = document.getElementById('canvas');
   const palco = document.getElementById('palco');
   const messaggio = document.getElementById('messaggio');
   const progresso = document.getElementById('progresso');
   const sopra = document.getElementById('sopra');
   const muto = document.getElementById('muto');
   const nome = corpo.dataset.nome;
   const larghezza = Number(corpo.dataset.larghezza), altezza = Number(corpo.dataset.altezza);
   // Keys the game uses, which must not scroll the page or press buttons.
   const tastidelgioco = new Set(['ArrowLeft', 'ArrowRight', 'ArrowUp', 'ArrowDown', 'Space']);
   const tacchevolume = 8;  // every game starts at full volume
   const invito = () => (corpo.classList.contains('tocco') ? 'Tap to play' : 'Press SPACE (or A on a pad) to play');

   // The page's state (loading, ready, playing, ended, broken) and what it says.
   function stato(nome, testo) {
      corpo.dataset.stato = nome;
      if (testo !== undefined) messaggio.textContent = testo;
   }

   // From 1× up, a whole number of the screen's own pixels for each of the
   // game's, so they stay square and crisp; smaller than 1×, the picture
   // fills the room and is smoothed, so that no row of pixels is dropped.
   function adatta() {
      const scala = Math.min(palco.clientWidth / larghezza, palco.clientHeight / altezza);
      const punti = window.devicePixelRatio || 1;
      const intera = scala >= 1;
      const fattore = intera ? Math.floor(scala * punti) / punti : scala;
      tela.classList.toggle('liscia', !intera);
      tela.style.width = Math.floor(larghezza * fattore) + 'px';
      tela.style.height = Math.floor(altezza * fattore) + 'px';
   }

   // A file as an ArrayBuffer, the progress bar following it.
   async function scarica(file, byte) {
      const risposta = await fetch(file);
      if (!risposta.ok) throw new Error(`${file}: ${risposta.status}`);
      const lettore = risposta.body.getReader(), pezzi = [];
      let letti = 0;
      for (;;) {
         const {done, value} = await lettore.read();
         if (done) break;
         pezzi.push(value);
         letti += value.length;
         progresso.value = Math.min(1, letti / byte);
      }
      const tutto = new Uint8Array(letti);
      letti = 0;
      for (const p of pezzi) tutto.set(p, (letti += p.length) - p.length);
      return tutto.buffer;
   }

   // The program's script, which defines its factory, Aerolla.
   function copione() {
      return new Promise((fatto, guasto) => {
         const s = document.createElement('script');
         s.src = `${nome}.js`;
         s.onload = fatto;
         s.onerror = () => guasto(new Error(`${nome}.js did not load`));
         document.body.appendChild(s);
      });
   }

   let dati = null, programma = null;
   // The game in play, or the one to come; Module.canvas is the game's canvas either way.
   window.Module = {canvas: tela};

   // A new game: a fresh instance of the program on the canvas, once the
   // program is here (after it ended, or stopped, as well).
   function gioca() {
      if (!programma || !['pronto', 'finito', 'guasto'].includes(corpo.dataset.stato)) return;
      stato('gioca');
      tela.focus();
      Aerollapad.trattieni();  // the press that started it is not the game's
      requestAnimationFrame(guardasonoro);
      const modulo = {
         canvas: tela,
         getPreloadedPackage: () => dati,
         instantiateWasm: (importazioni, fatto) => {
            WebAssembly.instantiate(programma, importazioni).then((i) => fatto(i, programma), guastato);
            return {};
         },
         onExit: finito,
         onAbort: guastato,
         sopra: mostrasopra,
         printErr: (testo) => console.error(testo),
      };
      window.Module = modulo;
      window.Aerolla(modulo).then(() => modulo.callMain([]), guastato);
   }

   // What the game says over the picture (a line, or none) and how it
   // stands: paused, at the title, the volume's step. The page draws it over
   // the canvas; the game's own frame is left as it composed it.
   function mostrasopra(testo, {sosta, titolo, tacca}) {
      if (sopra.textContent !== testo) sopra.textContent = testo;
      sopra.hidden = !testo;
      corpo.classList.toggle('titolo', titolo);
      muto.setAttribute('aria-pressed', String(tacca === 0));
      document.getElementById('sosta').setAttribute('aria-pressed', String(sosta));
   }

   // A command to the game in play: Module.sosta or .muto. (The game pauses
   // by itself when the page is hidden or loses the focus.)
   function comanda(nome) {
      if (corpo.dataset.stato === 'gioca' && window.Module[nome]) window.Module[nome]();
   }
   window.Aerollacomanda = comanda;

   // The program returned: ESC, or a start-up it refused.
   function finito(codice) {
      mostrasopra('', {sosta: false, titolo: false, tacca: tacchevolume});
      const rifiuto = window.Module.rifiuto;
      if (codice !== 0 && rifiuto) stato('finito', `The game could not start: ${rifiuto}`);
      else stato('finito', 'The game has ended.');
      document.getElementById('ancora').focus();
   }

   function guastato(motivo) {
      mostrasopra('', {sosta: false, titolo: false, tacca: tacchevolume});
      stato('guasto', `The game stopped: ${motivo}`);
   }

   // A pad's A or Start plays, as SPACE does, whenever SPACE would.
   function guardapad() {
      if (corpo.dataset.stato !== 'gioca' && Aerollapad.gioca()) gioca();
      requestAnimationFrame(guardapad);
   }
   requestAnimationFrame(guardapad);

   // A pad's press lets no browser start sound: until a key, a click or a
   // touch does, the page says so.
   function guardasonoro() {
      const audio = window.Module.audio, gioco = corpo.dataset.stato === 'gioca';
      document.getElementById('sonoro').hidden = !(gioco && audio && audio.contesto.state !== 'running');
      if (gioco) requestAnimationFrame(guardasonoro);
   }

   window.addEventListener('keydown', function (e) {
      if (tastidelgioco.has(e.code)) e.preventDefault();
      if (e.code === 'Space' && !e.repeat) gioca();
   });
   document.getElementById('avviso').addEventListener('click', gioca);
   // The mute button is M's; the keyboard goes back to the game.
   muto.addEventListener('click', () => {
      comanda('muto');
      tela.focus();
   });
   document.getElementById('schermointero').addEventListener('click', function () {
      document.documentElement.requestFullscreen().then(() => tela.focus(), () => {});
   });
   // No long-press menu over the game, and no page zoom from a pinch.
   window.addEventListener('contextmenu', (e) => e.preventDefault());
   document.addEventListener('gesturestart', (e) => e.preventDefault());
   window.addEventListener('resize', adatta);
   document.addEventListener('fullscreenchange', adatta);
   document.addEventListener('aerolla-tocco', () => {
      adatta();
      if (corpo.dataset.stato === 'pronto') messaggio.textContent = invito();
   });
   adatta();
   tela.focus();

   Promise.all([scarica(`${nome}.data`, Number(corpo.dataset.byte)),
                fetch(`${nome}.wasm`).then((r) => r.arrayBuffer()).then((b) => WebAssembly.compile(b)),
                copione()])
      .then(([d, p]) => {
         dati = d;
         programma = p;
         corpo.dataset.caricato = '';
         progresso.value = 1;
         stato('pronto', invito());
      }, (e) => stato('guasto', `The game could not load: ${e.message}`));
})();
