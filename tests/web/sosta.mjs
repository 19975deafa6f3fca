// SPDX-License-Identifier: MIT
// node sosta.mjs EDITION SITE EDITIONS-TOOL [PAUSED.png PHONE.png]: the player's pause in
// headless Chromium, with real keys and touches. At the title P pauses
// nothing. In play P, and the Pause key, stand the game still: no frame
// runs (Module.fotogrammi stays), the canvas and the page's picture stay
// the same, "PAUSA" shows over the canvas and not in it (the canvas is the
// frame shown last before the pause), and the page's audio plays silence;
// the same key resumes, with sound; a press let go at once counts. ESC
// while paused ends the game. The line over the picture leaves GAME OVER's
// place clear, and a volume key while paused shows its step beside PAUSA at
// once. On a phone the pause button beside the touch
// controls, hidden at the title, pauses and resumes with a tap.
import fs from 'node:fs';
import {Verifiche, ascolta, descrivi, dormi, puo} from './attrezzi.mjs';

const [edizione, sito, strumento, fotososta, fototelefono] = process.argv.slice(2);
const ed = descrivi(strumento, edizione);
const v = new Verifiche(`${edizione} paused`);
const verifica = v.verifica.bind(v);

const scritta = `(document.getElementById('sopra').hidden ? '' : document.getElementById('sopra').textContent)`;
const foto = (p) => p.foto();

// The canvas's pixels, as the page holds them now.
const tela = (p) => p.valuta(`Module.canvas.toDataURL()`);

// Waits until the game has begun `n` more frames.
async function fotogrammi(p, n) {
   const ora = await p.valuta(`Module.fotogrammi`);
   await p.aspetta(`Module.fotogrammi >= ${ora + n}`, 60);
}

// Keeps, at each display refresh until "PAUSA" shows, the canvas's pixels:
// the last frame shown before the pause.
const segui = (p) => p.valuta(`(() => {
   const c = Module.canvas, ctx = c.getContext('2d');
   const guarda = () => {
      if (${scritta} === 'PAUSA') return;
      window.primadellasosta = ctx.getImageData(0, 0, c.width, c.height).data;
      requestAnimationFrame(guarda);
   };
   guarda();
})()`);

// Whether the canvas holds what it held before the pause, pixel for pixel.
const comeprima = (p) => p.valuta(`(() => {
   const c = Module.canvas, ora = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
   const prima = window.primadellasosta;
   return ora.length === prima.length && ora.every((x, i) => x === prima[i]);
})()`);

// Paused by `premi`: the line shows and, over half a second (the pause is
// that time), no frame runs and neither the canvas nor the page's picture
// changes; the canvas is the frame shown before the pause, nothing drawn
// into it.
async function ferma(p, premi, come) {
   await segui(p);
   await premi();
   await p.aspetta(`${scritta} === 'PAUSA'`, 30);
   const a = {n: await p.valuta(`Module.fotogrammi`), tela: await tela(p), foto: await foto(p)};
   await dormi(500);
   const b = {n: await p.valuta(`Module.fotogrammi`), tela: await tela(p), foto: await foto(p)};
   verifica(a.n === b.n && a.tela === b.tela && a.foto.equals(b.foto),
            `${come} pauses: "PAUSA" over a still picture, no frames`, `frames ${a.n} → ${b.n}`);
   verifica(await comeprima(p), `paused by ${come}, the canvas is the frame shown before, nothing drawn into it`);
   return b.foto;
}

// Resumed: the line goes and frames run again.
async function riprende(p, come) {
   const n = await p.valuta(`Module.fotogrammi`);
   const ripresa = await p.aspetta(`Module.fotogrammi > ${n + 10}`, 30).then(() => true, () => false);
   verifica(ripresa && (await p.valuta(scritta)) === '', `${come} resumes play`,
            `frames ${n} → ${await p.valuta(`Module.fotogrammi`)}`);
}

// Paused: the line's box lies clear of where GAME OVER stands on the canvas
// (9 letters of 8 by 8 pixels at the edition's place for it); minus shows
// its step beside PAUSA at once, no frame running, and PAUSA stands alone
// again once the step has gone.
async function sopra(p) {
   const [x, y] = ed.fine.split(',').map(Number);
   const r = await p.valuta(`(() => {
      const c = Module.canvas.getBoundingClientRect(), s = document.getElementById('sopra').getBoundingClientRect();
      const k = c.width / Module.canvas.width;
      const f = {l: c.left + ${x} * k, t: c.top + ${y} * k, r: c.left + ${x + 72} * k, b: c.top + ${y + 8} * k};
      return {fuori: s.right <= f.l || s.left >= f.r || s.bottom <= f.t || s.top >= f.b,
              riga: [s.left, s.top, s.right, s.bottom].map(Math.round), fine: [f.l, f.t, f.r, f.b].map(Math.round)};
   })()`);
   verifica(r.fuori, 'paused, the line leaves GAME OVER\'s place clear', `the line's box ${r.riga}, GAME OVER's ${r.fine}`);
   const n = await p.valuta(`Module.fotogrammi`);
   await p.premi('Minus');
   const vista = await p.aspetta(`${scritta} === 'PAUSA - VOLUME 7'`, 2).then(() => true, () => false);
   verifica(vista && (await p.valuta(`Module.fotogrammi`)) === n, 'minus while paused shows its step beside PAUSA at once',
            await p.valuta(scritta));
   const sola = await p.aspetta(`${scritta} === 'PAUSA'`, 5).then(() => true, () => false);
   verifica(sola, 'and PAUSA stands alone once the step has gone');
   await p.premi('Equal');
}

async function tastiera(browser, indirizzo) {
   const p = await browser.apri(`${indirizzo}${edizione}.html`);
   await p.aspetta(`document.body.dataset.stato === 'pronto'`, 60);
   await p.premi('Space');
   await p.aspetta(`Module.fotogrammi === 1 && Module.titolo === true`, 60);
   await p.premi('KeyP');  // at the title: nothing to pause
   await dormi(300);
   verifica((await p.valuta(scritta)) === '', 'at the title P pauses nothing');
   await p.premi('Space');
   await p.aspetta(`Module.fotogrammi >= 60`, 60);
   await fotogrammi(p, 10);
   verifica((await p.valuta(scritta)) === '', 'P at the title left no pause for play to meet');
   const suono = await ascolta(p, 1500);
   // Held as a player holds a key, and pressed and let go in one go, before
   // the game has looked: every press counts.
   for (const [tasto, rapido] of [['KeyP', false], ['Pause', false], ['KeyP', true]]) {
      const premi = rapido ? async () => {
         await p.tasto('keyDown', tasto);
         await p.tasto('keyUp', tasto);
      } : () => p.premi(tasto);
      const come = rapido ? `${tasto} tapped quickly` : tasto;
      const immagine = await ferma(p, premi, come);
      if (tasto === 'KeyP' && fotososta) fs.writeFileSync(fotososta, immagine);
      const zitto = await ascolta(p, 1000);
      verifica(zitto.picco === 0 && zitto.blocchi > 0, `paused by ${come}, the page's audio plays silence`,
               `peak ${zitto.picco.toFixed(3)} over ${zitto.blocchi} blocks, ${suono.picco.toFixed(3)} in play`);
      await premi();
      await riprende(p, come);
      const ancora = await ascolta(p, 1500);
      verifica(ancora.picco > 0.01, `resumed by ${come}, the sound plays on`, `peak ${ancora.picco.toFixed(3)}`);
   }
   await ferma(p, () => p.premi('KeyP'), 'P again');
   await sopra(p);
   await p.premi('Escape');
   const finito = await p.aspetta(`document.body.dataset.stato === 'finito'`, 30).then(() => true, () => false);
   verifica(finito && (await p.valuta(scritta)) === '', 'ESC while paused ends the game');
   v.senzaerrori(p);
   await p.chiudi();
}

async function telefono(browser, indirizzo) {
   const p = await browser.apri(`${indirizzo}${edizione}.html`, true);
   await p.aspetta(`document.body.dataset.stato === 'pronto'`, 60);
   const tap = async ({x, y}) => {
      await p.tocca('touchStart', [{x, y, id: 1}]);
      await dormi(60);
      await p.tocca('touchEnd', []);
   };
   await tap({x: 422, y: 195});
   await p.aspetta(`Module.fotogrammi >= 1 && Module.titolo !== undefined`, 60);
   if (await p.valuta(`Module.titolo`)) {
      verifica(await p.valuta(`getComputedStyle(document.getElementById('sosta')).visibility === 'hidden'`),
               'at the title the pause button is not there');
      await dormi(300);
      await tap({x: 422, y: 195});
   }
   await p.aspetta(`Module.fotogrammi >= 60 && Module.titolo === false`, 60);
   const sosta = await p.centrodi('button', 'pause');
   verifica(Math.min(sosta.larghezza, sosta.altezza) >= 44, 'a pause button named "pause", big enough for a thumb',
            `${sosta.larghezza}×${sosta.altezza}`);
   const immagine = await ferma(p, () => tap(sosta), 'a tap on the pause button');
   if (fototelefono) fs.writeFileSync(fototelefono, immagine);
   verifica(await p.valuta(`document.getElementById('sosta').ariaPressed === 'true'`), 'the pause button shows pressed');
   await tap(sosta);
   await riprende(p, 'another tap on it');
   v.senzaerrori(p);
}

v.esegui(sito, async (browser, indirizzo) => {
   await tastiera(browser, indirizzo);
   if (puo.tocco) await telefono(browser, indirizzo);
   else v.senza('the pause button on a phone');
});
