// SPDX-License-Identifier: MIT
// What the browser tests share: the edition's description, the checks and
// their count, the site served on a port of its own with a browser beside
// it, the canvas read back, sprites found on it, frame timing.
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import {Browser, motore, puo} from './motore.mjs';
import {controlla, fine, male} from './verifiche.mjs';
import {servi} from '../../piattaforma/web/servi.mjs';

// The edition as aerolla-edizioni describes it, key=value lines as an object.
export function descrivi(strumento, edizione) {
   return Object.fromEntries(execFileSync(strumento, [edizione], {encoding: 'utf8'})
                                .trim().split('\n').map((r) => r.split('=')));
}

export {motore, puo};

export const dormi = (ms) => new Promise((r) => setTimeout(r, ms));

// Checks, reported as every check of ours is (verifiche.mjs), each line
// headed by the scenario's name; the exit status counts the failures.
export class Verifiche {
   constructor(nome) {
      this.nome = motore === 'chromium' ? nome : `${nome} (${motore})`;
   }

   // Says what this engine leaves out, for the log.
   senza(cosa) {
      console.log(`${this.nome}: not tested in ${motore}, which cannot emulate it: ${cosa}`);
   }

   verifica(condizione, cosa, dettaglio = '') {
      return controlla(condizione, `${this.nome}: ${cosa}`, dettaglio);
   }

   // Runs `prova(browser, address, server)` against the site and exits.
   esegui(sito, prova) {
      this.termina((async () => {
         const server = await servisito(sito, 0);
         const browser = await Browser.avvia();
         try {
            await prova(browser, server.indirizzo, server.server);
         } catch (e) {
            // What the pages said may tell why the scenario stopped.
            for (const p of browser.pagine) for (const r of p.errori) console.log(`${this.nome}: the page said: ${r}`);
            throw e;
         } finally {
            await browser.chiudi();
            chiudiserver(server.server);
         }
      })());
   }

   // Exits when `lavoro` is done: 0 if every check passed.
   termina(lavoro) {
      lavoro.then(() => process.exit(fine()), (e) => {
         male(`${this.nome}: the scenario stopped`, e.stack || e);
         process.exit(1);
      });
   }

   // No errors in the page's console, nor failed loads (a missing favicon).
   senzaerrori(p) {
      this.verifica(p.errori.length === 0, 'no errors in the console', p.errori.slice(0, 3).join(' | '));
   }
}

// The site served on `porta` (0: any free one): {server, indirizzo}.
export function servisito(sito, porta) {
   return new Promise((r) => { const server = servi(sito, porta, (indirizzo) => r({server, indirizzo})); });
}

// Stops a server at once, its open connections with it: no network.
export function chiudiserver(server) {
   server.close();
   server.closeAllConnections();
}

// A 24-bit bottom-up BMP as R, G, B bytes, top row first.
export function leggibmp(file) {
   const d = fs.readFileSync(file), inizio = d.readUInt32LE(10);
   const w = d.readInt32LE(18), h = d.readInt32LE(22), passo = Math.ceil((w * 3) / 4) * 4;
   const rgb = Buffer.alloc(w * h * 3);
   for (let y = 0; y < h; y++)
      for (let x = 0; x < w; x++) {
         const da = inizio + (h - 1 - y) * passo + x * 3, a = (y * w + x) * 3;
         rgb[a] = d[da + 2], rgb[a + 1] = d[da + 1], rgb[a + 2] = d[da];
      }
   return {w, h, rgb};
}

// The canvas as R, G, B bytes, with the frame number it shows: read in one
// go between two of the page's tasks, so the two belong together.
export async function tela(p, larghezza, altezza) {
   const r = await p.valuta(`(() => {
      const d = Module.canvas.getContext('2d').getImageData(0, 0, ${larghezza}, ${altezza}).data;
      let s = '';
      for (let i = 0; i < d.length; i += 4) s += String.fromCharCode(d[i], d[i + 1], d[i + 2]);
      return {n: Module.fotogrammi || 0, rgb: btoa(s)};
   })()`);
   return {n: r.n, rgb: Buffer.from(r.rgb, 'base64')};
}

// Where a masked sprite (magenta is see-through) is on a w-wide picture:
// the place where most of its pixels match, if nine in ten of them do
// (something may fly over it); null if it is nowhere.
export function trova(sprite, rgb, w) {
   const punti = [];
   for (let i = 0; i < sprite.w * sprite.h; i++) {
      const [r, g, b] = sprite.rgb.subarray(i * 3, i * 3 + 3);
      if (!(r === 255 && g === 0 && b === 255)) punti.push([i % sprite.w, Math.floor(i / sprite.w), r, g, b]);
   }
   // A spread of its pixels, in an order that leaves the first ones far apart.
   const campione = [];
   const passo = Math.max(1, Math.floor(punti.length / 400));
   for (let i = 0; i < punti.length; i += passo) campione.push(punti[(i * 7919) % punti.length]);
   const h = rgb.length / 3 / w, tollerati = Math.floor(campione.length / 10);
   let meglio = null;
   for (let y = 0; y <= h - sprite.h; y++)
      for (let x = 0; x <= w - sprite.w; x++) {
         let diversi = 0;
         for (const [dx, dy, r, g, b] of campione) {
            const i = ((y + dy) * w + x + dx) * 3;
            if ((rgb[i] !== r || rgb[i + 1] !== g || rgb[i + 2] !== b) && ++diversi > tollerati) break;
         }
         if (diversi <= tollerati && (!meglio || diversi < meglio.diversi)) meglio = {x, y, diversi};
      }
   return meglio;
}

// Frames per second, the browser's own refreshes per second, and the
// frame intervals over `ms`.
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
export function quantile(valori, q) {
   const s = [...valori].sort((a, b) => a - b);
   return s[Math.min(s.length - 1, Math.floor(q * s.length))];
}

// 60 ± 3 frames a second where the browser draws its 60 refreshes a second
// in real time. On a machine too busy for that (the browser itself refreshing
// less often), the game must still show a frame at every refresh. A busy
// machine can slow one window down: three tries.
export async function ritmo(p, v) {
   let m;
   const tempoReale = (m) => m.quadri >= 57;
   for (let tentativo = 0; tentativo < 3; tentativo++) {
      m = await misura(p, 3000);
      if (tempoReale(m) && Math.abs(m.fps - 60) <= 3) break;
   }
   const iv = m.intervalli;
   if (tempoReale(m)) {
      v.verifica(Math.abs(m.fps - 60) <= 3, 'frames per second over 3 s', m.fps.toFixed(2));
   } else {
      console.log(`${v.nome}: the browser drew only ${m.quadri.toFixed(1)} refreshes a second (a busy machine): 60 ± 3 not checked`);
      v.verifica(m.fps >= 0.95 * m.quadri, 'a frame at every refresh the browser drew', `${m.fps.toFixed(2)} fps`);
   }
   console.log(`${v.nome}: ${m.fps.toFixed(2)} fps; frame interval median ${quantile(iv, 0.5).toFixed(2)} ms, ` +
               `p99 ${quantile(iv, 0.99).toFixed(2)} ms, worst ${Math.max(...iv).toFixed(2)} ms over ${iv.length} frames`);
}

// The ship's place on the canvas now, or null (exploding, or not in play).
export async function nave(p, ed, cartella) {
   const t = await tela(p, Number(ed.larghezza), Number(ed.altezza));
   return trova(leggibmp(path.join(cartella, 'player.bmp')), t.rgb, Number(ed.larghezza));
}

// What the page's audio played over `ms`: the loudest sample of the blocks
// it played (Module.audio.picco is each block's), looked at in the page
// itself so that no block goes by unseen, from the blocks mixed after the
// call on (those mixed before, Module.audio.anticipo of them, may still be
// playing), and how many blocks.
export function ascolta(p, ms) {
   return p.valuta(`new Promise((fatto) => {
      const audio = Module.audio, b0 = audio.blocchi;
      let picco = 0, da = null, visto = -1;
      const guarda = setInterval(() => {
         if (audio.blocchi < b0 + audio.anticipo + 1) return;
         if (da === null) da = {t: performance.now(), b: audio.blocchi - 1};
         if (audio.blocchi !== visto) picco = Math.max(picco, audio.picco), visto = audio.blocchi;
         if (performance.now() - da.t >= ${ms}) {
            clearInterval(guarda);
            fatto({picco, blocchi: audio.blocchi - da.b});
         }
      }, 5);
   })`);
}
