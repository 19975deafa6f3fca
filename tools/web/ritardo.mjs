// SPDX-License-Identifier: MIT
// How soon a key reaches the picture in the browser: from an arrow's key
// event to the first canvas upload that shows the ship moved, in frames of
// 1/60 s, over many presses. A benchmark, not a test.
//
//   tools/measure-latency-web [-n PRESSES] [-d SITE] [EDITION...]
//
// Each press is a real key event (the DevTools protocol's, or WebDriver's),
// sent at a random point of the beat once the ship stands still; it is timed
// in the page on the page's clock: from the keydown event's own timeStamp
// (when the browser made the event) to the end of the canvas upload
// (putImageData) after which the ship's rows first show it moved. The
// browser paints that upload at the end of the same rendering update.
// Beside it, how many frames the game began in between (the page's count).
// Needs build/web/sito (scripts/web), build/linux's aerolla-edizioni and
// assets (scripts/host), and `npm ci` in tests/web. AEROLLA_BROWSER picks
// another engine (firefox, webkit), as for the browser tests.
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import {chiudiserver, descrivi, dormi, leggibmp, quantile, servisito} from '../../tests/web/attrezzi.mjs';
import {Browser, motore} from '../../tests/web/motore.mjs';

const progetto = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const argomenti = process.argv.slice(2);
let quante = 120, sito = path.join(progetto, 'build/web/sito');
const edizioni = [];
for (let i = 0; i < argomenti.length; i++) {
   if (argomenti[i] === '-n') quante = Number(argomenti[++i]);
   else if (argomenti[i] === '-d') sito = path.resolve(argomenti[++i]);
   else if (argomenti[i] === '-h') {
      console.log('tools/measure-latency-web [-n PRESSES] [-d SITE] [EDITION...]');
      process.exit(0);
   } else edizioni.push(argomenti[i]);
}
if (!edizioni.length) edizioni.push('aerolla');
const PERIODO = 1000 / 60;

// In the page: where the ship is in its row (the x where the most of a
// spread of its drawn pixels match, if nine in ten do), and each canvas
// upload looked at while a press is timed.
const strumenti = (punti, sw, sh, y) => `(() => {
   const punti = ${JSON.stringify(punti)}, ctx = Module.canvas.getContext('2d');
   const dove = () => {
      const w = Module.canvas.width, d = ctx.getImageData(0, ${y}, w, ${sh}).data;
      let meglio = null, pochi = Math.floor(punti.length / 10);
      for (let x = 0; x + ${sw} <= w; x++) {
         let diversi = 0;
         for (const [dx, dy, r, g, b] of punti) {
            const i = (dy * w + x + dx) * 4;
            if ((d[i] !== r || d[i + 1] !== g || d[i + 2] !== b) && ++diversi > pochi) break;
         }
         if (diversi <= pochi) pochi = diversi, meglio = x;
      }
      return meglio;
   };
   const r = window.ritardo = {dove, x0: null, premuto: null, n0: 0, esito: null};
   addEventListener('keydown', (e) => { if (r.x0 !== null && r.premuto === null && !e.repeat) r.premuto = e.timeStamp, r.n0 = Module.fotogrammi; }, true);
   const put = CanvasRenderingContext2D.prototype.putImageData;
   CanvasRenderingContext2D.prototype.putImageData = function (...a) {
      put.apply(this, a);
      if (r.premuto === null || r.esito !== null) return;
      const x = dove(), t = performance.now();
      if (x !== r.x0) r.esito = x === null ? 'ship not found' : {ms: t - r.premuto, x, n: Module.fotogrammi - r.n0};
   };
   return true;
})()`;

async function misuraedizione(browser, indirizzo, edizione) {
   const ed = descrivi(path.join(progetto, 'build/linux/tools/aerolla-edizioni'), edizione);
   const s = leggibmp(path.join(progetto, 'build/linux/assets', edizione, 'player.bmp')), punti = [];
   for (let i = 0; i < s.w * s.h; i += 7) {
      const [r, g, b] = s.rgb.subarray(i * 3, i * 3 + 3);
      if (!(r === 255 && g === 0 && b === 255)) punti.push([i % s.w, Math.floor(i / s.w), r, g, b]);
   }
   const p = await browser.apri(`${indirizzo}${edizione}.html`);
   await p.aspetta(`document.body.dataset.stato === 'pronto'`, 120);
   await p.valuta(strumenti(punti, s.w, s.h, Number(ed.ynave)));
   await p.premi('Space');
   await p.aspetta(`document.body.dataset.stato === 'gioca' && Module.fotogrammi >= 1`, 60);
   await dormi(500);
   if (await p.valuta(`Module.titolo`)) await p.premi('Space');
   const ritardi = [], contati = [], scarti = {};
   const scarta = (c) => { scarti[c] = (scarti[c] || 0) + 1; };
   while (ritardi.length < quante && Object.values(scarti).reduce((a, b) => a + b, 0) < 3 * quante) {
      // Still: the same x in two looks a few frames apart.
      const x0 = await p.valuta(`ritardo.dove()`, false);
      await dormi(80);
      if (x0 === null || x0 !== await p.valuta(`ritardo.dove()`, false)) {
         scarta('ship not still');
         if (await p.valuta(`Module.titolo`, false)) await p.premi('Space');
         continue;
      }
      const tasto = x0 < Number(ed.larghezza) / 3 ? 'ArrowRight' : 'ArrowLeft';
      await p.valuta(`Object.assign(ritardo, {x0: ${x0}, premuto: null, esito: null}), true`, false);
      await dormi(Math.random() * PERIODO);
      await p.tasto('keyDown', tasto);
      const fine = Date.now() + 2000;
      let esito = null;
      while (esito === null && Date.now() < fine) {
         await dormi(5);
         esito = await p.valuta(`ritardo.esito`, false);
      }
      await p.tasto('keyUp', tasto);
      await p.valuta(`ritardo.x0 = null, true`, false);
      if (esito === null) scarta('no upload');
      else if (typeof esito === 'string') scarta(esito);
      else if ((esito.x - x0) * (tasto === 'ArrowRight' ? 1 : -1) !== Number(ed.passonave)) scarta('ship moved otherwise');
      else ritardi.push(esito.ms / PERIODO), contati.push(esito.n);
      await dormi(100);
   }
   await p.chiudi();
   return {ritardi, contati, scarti};
}

const server = await servisito(sito, 0);
const browser = await Browser.avvia();
try {
   console.log(`Aerolla in ${motore}: from an arrow's keydown to the first canvas upload that shows the ship moved, ` +
               `${quante} presses per edition, in frames of 1/60 s (the page's clock)`);
   for (const edizione of edizioni) {
      const {ritardi, contati, scarti} = await misuraedizione(browser, server.indirizzo, edizione);
      const fuori = Object.entries(scarti).map(([c, q]) => `${q} ${c}`).join(', ') || 'none';
      if (!ritardi.length) throw new Error(`${edizione}: no press could be timed (${fuori})`);
      const f = (x) => x.toFixed(2);
      console.log(`${edizione}: least ${f(Math.min(...ritardi))}, median ${f(quantile(ritardi, 0.5))}, ` +
                  `p95 ${f(quantile(ritardi, 0.95))}, most ${f(Math.max(...ritardi))}, n ${ritardi.length} ` +
                  `(frames the game began meanwhile: median ${quantile(contati, 0.5)}, p95 ${quantile(contati, 0.95)}); ` +
                  `left out: ${fuori}; load average ${(await import('node:os')).loadavg()[0].toFixed(1)}`);
   }
} finally {
   await browser.chiudi();
   chiudiserver(server.server);
}
