// SPDX-License-Identifier: MIT
// node davanti.mjs EDITION SITE EDITIONS-TOOL ASSETS: the game's page loses
// the focus to another window and stays visible. The game pauses ("PAUSA"
// over the picture, no frames) and stays paused back in front, until P
// resumes it. An arrow held on the keyboard and let go over
// there is not held on; a finger on the touch controls is let go with the
// focus (the control shows released, the ship stops), and back in front the
// same arrow steers again. Switching tabs hides the page (pagina.mjs); this
// is the other way to lose it.
import path from 'node:path';
import {Verifiche, descrivi, dormi, nave, puo} from './attrezzi.mjs';

const [edizione, sito, strumento, dati] = process.argv.slice(2);
const ed = descrivi(strumento, edizione);
const cartella = path.resolve(dati, edizione);
const v = new Verifiche(`${edizione} behind another window`);
const verifica = v.verifica.bind(v);

// Waits until the game has played `n` more frames.
async function fotogrammi(p, n) {
   const ora = await p.valuta(`Module.fotogrammi`);
   await p.aspetta(`Module.fotogrammi >= ${ora + n}`, 20);
}

// The ship's place, waiting out an explosion (it is not drawn meanwhile).
async function dovenave(p) {
   for (let i = 0; i < 120; i++, await fotogrammi(p, 1)) {
      const n = await nave(p, ed, cartella);
      if (n) return n;
   }
   throw new Error('the ship is nowhere on the canvas');
}

// Play under way: started with `avvia` (SPACE, a tap), then the title
// passed the same way where the edition has one.
async function inizia(p, avvia) {
   await p.aspetta(`document.body.dataset.stato === 'pronto'`, 60);
   await avvia();
   await p.aspetta(`document.body.dataset.stato === 'gioca' && Module.fotogrammi >= 1`, 20);
   if (ed.partita === '1') {
      await p.aspetta(`Module.fotogrammi === 1`);
      await avvia();
   }
   await fotogrammi(p, 30);
}

// Another window in front, as far as a headless browser goes: its windows
// all keep the focus whichever is in front, so the page's focus is taken
// over (emulated, where the engine can) and the page gets the blur a window
// manager's switch brings; it stays visible. `tornata` gives the focus back.
async function dietro(p) {
   if (puo.fuoco) await p.fuoco(true);
   await p.valuta(`window.dispatchEvent(new FocusEvent('blur'))`);
   verifica(!(await p.valuta(`document.hidden`)), 'behind another window the page is still visible');
}
async function tornata(p) {
   await p.valuta(`window.dispatchEvent(new FocusEvent('focus'))`);
   if (puo.fuoco) await p.fuoco(false);
}

// The game stands paused: "PAUSA" shows and, for half a second, no frame
// runs; then `riprendi` resumes it.
async function inpausa(p, riprendi) {
   const sopra = `document.getElementById('sopra')`;
   const vista = await p.aspetta(`!${sopra}.hidden && ${sopra}.textContent === 'PAUSA'`, 10).then(() => true, () => false);
   const n = await p.valuta(`Module.fotogrammi`);
   await dormi(500);
   const m = await p.valuta(`Module.fotogrammi`);
   verifica(vista && m === n, 'the page left for another window pauses, and is still paused back in front',
            `frames ${n} → ${m}`);
   await riprendi();
   await fotogrammi(p, 3);
}

// Over the next 30 frames the ship does not move down by itself (one come
// back from an explosion is higher up, never lower).
async function ferma(p, cosa) {
   await fotogrammi(p, 2);  // the canvas shows a frame behind the game's keys
   const a = await dovenave(p);
   await fotogrammi(p, 30);
   const b = await dovenave(p);
   verifica(b.y <= a.y, cosa, `y ${a.y} → ${b.y}`);
}

async function tastiera(browser, indirizzo) {
   const p = await browser.apri(`${indirizzo}${edizione}.html`);
   await inizia(p, () => p.premi('Space'));
   await p.tasto('keyDown', 'ArrowDown');
   await fotogrammi(p, 5);
   await dietro(p);  // the arrow is let go over there: the page never hears it
   await tornata(p);
   await inpausa(p, () => p.premi('KeyP'));
   await ferma(p, 'an arrow let go in the window in front is not held on');
   v.senzaerrori(p);
   await p.chiudi();
}

async function tocco(browser, indirizzo) {
   const p = await browser.apri(`${indirizzo}${edizione}.html`, true);
   // A tap on the picture: the page holds SPACE for it long enough.
   const tap = async () => {
      await p.tocca('touchStart', [{x: 422, y: 195, id: 1}]);
      await p.tocca('touchEnd', []);
   };
   await inizia(p, tap);
   const giu = await p.centrodi('button', 'down');
   const premuti = `document.querySelectorAll('#comandi .premuto').length`;
   await p.tocca('touchStart', [{x: giu.x, y: giu.y, id: 2}]);
   await p.aspetta(`${premuti} === 1`, 5);
   await fotogrammi(p, 5);
   await dietro(p);
   verifica(await p.valuta(`${premuti} === 0`), 'behind another window the touch controls show let go');
   await tornata(p);
   await inpausa(p, () => p.premi('KeyP'));  // the finger stays on the arrow
   await ferma(p, 'a finger on an arrow is let go with the focus');
   await p.tocca('touchEnd', []);
   await p.tocca('touchStart', [{x: giu.x, y: giu.y, id: 3}]);
   const a = await dovenave(p);
   await fotogrammi(p, 10);
   const b = await dovenave(p);
   await p.tocca('touchEnd', []);
   verifica(b.y > a.y, 'back in front, a finger on the same arrow steers again', `y ${a.y} → ${b.y}`);
   v.senzaerrori(p);
}

v.esegui(sito, async (browser, indirizzo) => {
   await tastiera(browser, indirizzo);
   if (puo.tocco) await tocco(browser, indirizzo);
   else v.senza('a finger on the touch controls let go');
});
