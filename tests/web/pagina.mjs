// SPDX-License-Identifier: MIT
// node pagina.mjs EDITION SITE EDITIONS-TOOL LINUX-REPLAY ASSETS [SCREENSHOT]:
// one edition's page in headless Chromium, played as a player would: the
// page waits for SPACE; the title (where the edition has one) is the title
// picture; SPACE held starts play and the backdrop moves; a frame on the
// canvas is, pixel for pixel, the Linux replay's frame of the same number;
// the frame rate is 60 ± 3 over a few seconds; sound runs and is not silent
// (where the edition has sound); ESC ends the game and the page says so.
import {execFileSync, spawnSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {Browser} from './cdp.mjs';
import {controlla, fine as esito, male} from './verifiche.mjs';
import {servi} from '../../piattaforma/web/servi.mjs';

const [edizione, sito, strumento, linux, dati, foto] = process.argv.slice(2);
const ed = Object.fromEntries(execFileSync(strumento, [edizione], {encoding: 'utf8'})
                                 .trim().split('\n').map((r) => r.split('=')));
const larghezza = Number(ed.larghezza), altezza = Number(ed.altezza);
const cartella = path.resolve(dati, edizione);

const verifica = (condizione, cosa, dettaglio = '') => controlla(condizione, `${edizione}: ${cosa}`, dettaglio);
const dormi = (ms) => new Promise((r) => setTimeout(r, ms));

// A 24-bit bottom-up BMP as R, G, B bytes, top row first.
function leggibmp(file) {
   const d = fs.readFileSync(file), inizio = d.readUInt32LE(10);
   const w = d.readInt32LE(18), h = d.readInt32LE(22), passo = Math.ceil((w * 3) / 4) * 4;
   const rgb = Buffer.alloc(w * h * 3);
   for (let y = 0; y < h; y++)
      for (let x = 0; x < w; x++) {
         const da = inizio + (h - 1 - y) * passo + x * 3, a = (y * w + x) * 3;
         rgb[a] = d[da + 2], rgb[a + 1] = d[da + 1], rgb[a + 2] = d[da];
      }
   return rgb;
}

// The canvas as R, G, B bytes, with the frame number it shows: read in one
// go between two of the page's tasks, so the two belong together.
async function tela(p) {
   const r = await p.valuta(`(() => {
      const d = Module.canvas.getContext('2d').getImageData(0, 0, ${larghezza}, ${altezza}).data;
      let s = '';
      for (let i = 0; i < d.length; i += 4) s += String.fromCharCode(d[i], d[i + 1], d[i + 2]);
      return {n: Module.fotogrammi || 0, rgb: btoa(s)};
   })()`);
   return {n: r.n, rgb: Buffer.from(r.rgb, 'base64')};
}

// Pixels that differ, and the first of them.
function confronta(a, b) {
   let diversi = 0, primo = -1;
   for (let i = 0; i < a.length; i += 3)
      if (a[i] !== b[i] || a[i + 1] !== b[i + 1] || a[i + 2] !== b[i + 2]) {
         diversi++;
         if (primo < 0) primo = i / 3;
      }
   return {diversi, dove: primo < 0 ? '' : `first at ${primo % larghezza},${Math.floor(primo / larghezza)}`};
}

// Columns in which the lower half of two frames differs: more than any
// sprite there (the enemy, an explosion) is wide, only if the backdrop moved.
function colonnediverse(a, b) {
   let n = 0;
   for (let x = 0; x < larghezza; x++)
      for (let y = altezza >> 1; y < altezza; y++) {
         const i = (y * larghezza + x) * 3;
         if (a[i] !== b[i] || a[i + 1] !== b[i + 1] || a[i + 2] !== b[i + 2]) {
            n++;
            break;
         }
      }
   return n;
}

// The Linux replay's screen after frame n of the same play.
function fotogrammalinux(copione, n) {
   const file = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'aerolla-')), 'schermo.bmp');
   const r = spawnSync(path.resolve(linux), [edizione, '--screen', String(n), file],
                       {cwd: cartella, input: copione, encoding: 'utf8', maxBuffer: 1 << 28});
   if (r.status !== 0 || !fs.existsSync(file)) throw new Error(`Linux replay: ${r.stderr}`);
   const rgb = leggibmp(file);
   fs.rmSync(path.dirname(file), {recursive: true});
   return rgb;
}

// Frames per second, the browser's own refreshes per second, and the spread
// of frame intervals over `ms`.
function misura(p, ms) {
   return p.valuta(`new Promise((fatto) => {
      const n0 = Module.fotogrammi, intervalli = [];
      let t0 = null, ultimo = null, nultimo = n0, quadri = -1;
      function guarda(t) {
         quadri++;
         if (t0 === null) t0 = ultimo = t;
         if (Module.fotogrammi !== nultimo) {
            intervalli.push(t - ultimo);
            ultimo = t;
            nultimo = Module.fotogrammi;
         }
         if (t - t0 < ${ms}) requestAnimationFrame(guarda);
         else fatto({fps: (Module.fotogrammi - n0) * 1000 / (t - t0), quadri: quadri * 1000 / (t - t0), intervalli});
      }
      requestAnimationFrame(guarda);
   })`);
}

// The q-quantile of a list of numbers.
function quantile(valori, q) {
   const s = [...valori].sort((a, b) => a - b);
   return s[Math.min(s.length - 1, Math.floor(q * s.length))];
}

// The site on a port of its own, one browser, one play.
async function principale() {
   const server = await new Promise((r) => { const s = servi(sito, 0, (a) => r({s, a})); });
   const browser = await Browser.avvia();
   try {
      await prova(browser, server.a);
   } finally {
      await browser.chiudi();
      server.s.close();
   }
}

// The play, in the order a player meets things.
async function prova(browser, indirizzo) {
   const t0 = Date.now();
   const p = await browser.apri(`${indirizzo}${edizione}.html`);
   await p.aspetta(`document.body.dataset.stato === 'pronto'`, 60);
   const caricata = Date.now() - t0;
   verifica(true, 'the page loads and asks for SPACE', `${caricata} ms`);
   verifica(await p.valuta(`document.activeElement === Module.canvas`), 'the canvas has the keyboard focus');
   await p.premi('Space');
   const partita = ed.partita === '1';
   let copione;
   if (partita) {
      await p.aspetta(`Module.fotogrammi === 1`);
      await dormi(400);
      const titolo = await tela(p);
      const c = confronta(titolo.rgb, leggibmp(path.join(cartella, 'presentazione.bmp')));
      verifica(titolo.n === 1 && c.diversi === 0, 'the title picture waits for SPACE', `${c.diversi} pixels differ ${c.dove}`);
      await p.tasto('keyDown', 'Space');  // held from here on: every frame fires
      copione = (n) => dopotitolo(n);
   } else {
      copione = (n) => '-\n'.repeat(n);
   }
   await p.aspetta(`Module.fotogrammi >= 90`);
   const prima = await tela(p);
   await dormi(300);
   const dopo = await tela(p);
   verifica(dopo.n > prima.n && confronta(prima.rgb, dopo.rgb).diversi > 0, 'play runs and the picture changes',
            `frames ${prima.n} → ${dopo.n}`);
   const colonne = colonnediverse(prima.rgb, dopo.rgb);
   verifica(colonne > 0.6 * larghezza, 'the backdrop moves', `${colonne} columns of the lower half changed`);
   const c = confronta(dopo.rgb, fotogrammalinux(copione(dopo.n), dopo.n));
   verifica(c.diversi === 0, `the canvas at frame ${dopo.n} is the Linux replay's frame`, `${c.diversi} pixels differ ${c.dove}`);
   if (foto) {
      const s = await p.manda('Page.captureScreenshot', {format: 'png'});
      fs.writeFileSync(foto, Buffer.from(s.data, 'base64'));
   }
   await ritmo(p);
   await suono(p);
   if (partita) await p.tasto('keyUp', 'Space');
   await fine(p);
   console.log(`${edizione}: load ${caricata} ms`);
}

// The Linux script of a browser play with SPACE held from the title on:
// frame 1 with no keys, the title's look, then SPACE in every frame to n.
function dopotitolo(n) {
   return '-\nS\n' + 'S\n'.repeat(n - 1);
}

// 60 ± 3 frames a second where the browser draws its 60 refreshes a second
// in real time. On a machine too busy for that (the browser itself refreshing
// less often), the game must still show a frame at every refresh. A busy
// machine can slow one window down: three tries.
async function ritmo(p) {
   let m;
   const tempoReale = (m) => m.quadri >= 57;
   for (let tentativo = 0; tentativo < 3; tentativo++) {
      m = await misura(p, 3000);
      if (tempoReale(m) && Math.abs(m.fps - 60) <= 3) break;
   }
   const iv = m.intervalli;
   if (tempoReale(m)) {
      verifica(Math.abs(m.fps - 60) <= 3, 'frames per second over 3 s', m.fps.toFixed(2));
   } else {
      console.log(`${edizione}: the browser drew only ${m.quadri.toFixed(1)} refreshes a second (a busy machine): 60 ± 3 not checked`);
      verifica(m.fps >= 0.95 * m.quadri, 'a frame at every refresh the browser drew', `${m.fps.toFixed(2)} fps`);
   }
   console.log(`${edizione}: ${m.fps.toFixed(2)} fps; frame interval median ${quantile(iv, 0.5).toFixed(2)} ms, ` +
               `p99 ${quantile(iv, 0.99).toFixed(2)} ms, worst ${Math.max(...iv).toFixed(2)} ms over ${iv.length} frames`);
}

// Sound where the edition has it: running and audible; none elsewhere.
async function suono(p) {
   if (ed.suoni !== '1') {
      verifica(await p.valuta(`Module.audio === undefined`), 'no sound is started');
      return;
   }
   let picco = 0;
   for (let i = 0; i < 20; i++, await dormi(100))
      picco = Math.max(picco, await p.valuta(`Module.audio.picco`));
   verifica(await p.valuta(`Module.audio.contesto.state === 'running'`), 'the audio context runs');
   verifica(picco > 0.01, 'the sound is not silent', `peak ${picco.toFixed(3)}`);
}

// ESC ends the game as on Linux: the program returns, its frames stop, and
// the page says that the game has ended.
async function fine(p) {
   await p.premi('Escape');
   await p.aspetta(`document.body.dataset.stato === 'finito'`);
   const n = await p.valuta(`Module.fotogrammi`);
   await dormi(300);
   verifica(await p.valuta(`Module.fotogrammi`) === n, 'ESC ends play: no more frames');
   verifica(/ended/.test(await p.valuta(`document.getElementById('messaggio').textContent`)) &&
            await p.valuta(`getComputedStyle(document.getElementById('avviso')).display !== 'none'`),
            'the page says the game has ended');
}

principale().then(() => process.exit(esito()), (e) => {
   male(`${edizione}: the scenario stopped`, e.stack || e);
   process.exit(1);
});
