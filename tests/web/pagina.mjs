// SPDX-License-Identifier: MIT
// node pagina.mjs EDITION SITE EDITIONS-TOOL LINUX-REPLAY ASSETS [SCREENSHOT]:
// one edition's page in a browser, played as a player would: the
// page waits for SPACE; the title (where the edition has one) is the title
// picture; SPACE held starts play and the backdrop moves; a frame on the
// canvas is, pixel for pixel, the Linux replay's frame of the same number;
// an arrow held while another tab is in front, and let go there, is not
// down on return, and the game and its sound wait while the page is hidden;
// it comes back paused and P resumes; the frame rate is 60 ± 3 over a few
// seconds; sound runs and is not silent (where the edition has sound); ESC
// ends the game and the page says so; "Play again" and SPACE each start a
// fresh game; SPACE and ESC tapped down and up back to back are heard; the
// console has no errors.
import {spawnSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {Verifiche, descrivi, dormi, leggibmp, nave, puo, ritmo, tela} from './attrezzi.mjs';

const [edizione, sito, strumento, linux, dati, foto] = process.argv.slice(2);
const ed = descrivi(strumento, edizione);
const larghezza = Number(ed.larghezza), altezza = Number(ed.altezza);
const partita = ed.partita === '1';
const cartella = path.resolve(dati, edizione);
const v = new Verifiche(edizione);
const verifica = v.verifica.bind(v);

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
   const {rgb} = leggibmp(file);
   fs.rmSync(path.dirname(file), {recursive: true});
   return rgb;
}

const schermo = (p) => tela(p, larghezza, altezza);

// The play, in the order a player meets things.
async function prova(browser, indirizzo) {
   const t0 = Date.now();
   const p = await browser.apri(`${indirizzo}${edizione}.html`);
   await p.aspetta(`document.body.dataset.stato === 'pronto'`, 60);
   const caricata = Date.now() - t0;
   verifica(true, 'the page loads and asks for SPACE', `${caricata} ms`);
   verifica(await p.valuta(`document.activeElement === Module.canvas`), 'the canvas has the keyboard focus');
   // The bar's key help is whole, however narrow the window: none of it cut off.
   const aiuto = await p.valuta(`(() => { const t = document.getElementById('tasti');
      return {dentro: t.clientWidth, tutto: t.scrollWidth, finestra: innerWidth}; })()`);
   verifica(aiuto.tutto <= aiuto.dentro, `the key help is shown whole at ${aiuto.finestra} px`,
            `${aiuto.tutto} px of it in ${aiuto.dentro}`);
   await p.premi('Space');
   let copione;
   if (partita) {
      await p.aspetta(`Module.fotogrammi === 1`);
      await dormi(400);
      const titolo = await schermo(p);
      const c = confronta(titolo.rgb, leggibmp(path.join(cartella, 'presentazione.bmp')).rgb);
      verifica(titolo.n === 1 && c.diversi === 0, 'the title picture waits for SPACE', `${c.diversi} pixels differ ${c.dove}`);
      await p.tasto('keyDown', 'Space');  // held from here on: every frame fires
      copione = (n) => dopotitolo(n);
   } else {
      copione = (n) => '-\n'.repeat(n);
   }
   await p.aspetta(`Module.fotogrammi >= 90`);
   const prima = await schermo(p);
   await p.aspetta(`Module.fotogrammi > ${prima.n + 10}`, 60);
   const dopo = await schermo(p);
   verifica(dopo.n > prima.n && confronta(prima.rgb, dopo.rgb).diversi > 0, 'play runs and the picture changes',
            `frames ${prima.n} → ${dopo.n}`);
   const colonne = colonnediverse(prima.rgb, dopo.rgb);
   verifica(colonne > 0.6 * larghezza, 'the backdrop moves', `${colonne} columns of the lower half changed`);
   const c = confronta(dopo.rgb, fotogrammalinux(copione(dopo.n), dopo.n));
   verifica(c.diversi === 0, `the canvas at frame ${dopo.n} is the Linux replay's frame`, `${c.diversi} pixels differ ${c.dove}`);
   if (foto) {
      fs.writeFileSync(foto, await p.foto());
   }
   if (partita) await p.tasto('keyUp', 'Space');
   await altrascheda(browser, p);
   await ritmo(p, v);
   await suono(p);
   await fine(p);
   await ancora(p);
   await battute(p);
   v.senzaerrori(p);
   console.log(`${edizione}: load ${caricata} ms`);
}

// The Linux script of a browser play with SPACE held from the title on:
// frame 1 with no keys, the title's look, then SPACE in every frame to n.
function dopotitolo(n) {
   return '-\nS\n' + 'S\n'.repeat(n - 1);
}

// The ship's place, waiting out an explosion (it is not drawn meanwhile).
async function dovenave(p) {
   for (let i = 0; i < 40; i++, await dormi(100)) {
      const n = await nave(p, ed, cartella);
      if (n) return n;
   }
   throw new Error('the ship is nowhere on the canvas');
}

// The down arrow held, another tab brought to the front and the arrow let
// go there: on return the ship must not fly on by itself. Meanwhile the
// page is hidden: no frames, and no sound (its context suspended). It comes
// back paused, until P resumes.
async function altrascheda(browser, p) {
   if (!puo.nascosta) return v.senza('a page hidden by another tab');
   await p.tasto('keyDown', 'ArrowDown');
   await dormi(150);
   const altra = await browser.apri('about:blank');
   await altra.davanti();
   await p.aspetta(`document.hidden`, 5);
   if (ed.suoni === '1')
      await p.aspetta(`Module.audio.contesto.state === 'suspended'`, 30).then(() => true, () => false);
   const fermo = await p.valuta(`({n: Module.fotogrammi, b: Module.audio ? Module.audio.blocchi : 0,
                                     s: Module.audio ? Module.audio.contesto.state : 'none'})`);
   await dormi(500);
   const poi = await p.valuta(`({n: Module.fotogrammi, b: Module.audio ? Module.audio.blocchi : 0})`);
   verifica(poi.n === fermo.n, 'hidden, the game waits', `frames ${fermo.n} → ${poi.n}`);
   if (ed.suoni === '1')
      verifica(fermo.s === 'suspended' && poi.b === fermo.b, 'hidden, the sound is suspended',
               `${fermo.s}, ${poi.b - fermo.b} blocks mixed`);
   await altra.tasto('keyUp', 'ArrowDown');
   await p.davanti();
   await p.aspetta(`!document.hidden`, 5);
   await altra.chiudi();
   const sopra = `document.getElementById('sopra')`;
   const ferma = await p.aspetta(`!${sopra}.hidden && ${sopra}.textContent === 'PAUSA'`, 10).then(() => true, () => false);
   await dormi(300);
   const ritorno = await p.valuta(`Module.fotogrammi`);
   verifica(ferma && ritorno === poi.n, 'back in front the game stands paused', `frames ${poi.n} → ${ritorno}`);
   await p.premi('KeyP');
   await p.aspetta(`Module.fotogrammi > ${poi.n + 3}`, 60);
   const a = await dovenave(p);
   await p.aspetta(`Module.fotogrammi > ${poi.n + 33}`, 60);  // an arrow still down moves it 30 times
   const b = await dovenave(p);
   // A ship come back from an explosion is higher up, never lower.
   verifica(b.y <= a.y, 'an arrow let go in another tab is not down on return', `y ${a.y} → ${b.y}`);
   if (ed.suoni === '1')
      verifica(await p.valuta(`Module.audio.contesto.state === 'running'`), 'the sound resumes with the game');
}

// Sound where the edition has it: running and audible; none elsewhere.
async function suono(p) {
   if (ed.suoni !== '1') {
      verifica(await p.valuta(`Module.audio === undefined`), 'no sound is started');
      // Nothing to turn: the key help names no sound keys, and they show nothing.
      const aiuto = await p.valuta(`document.getElementById('tasti').innerText`);
      verifica(!/mute|volume/i.test(aiuto), 'without sound the key help names no sound keys', aiuto);
      for (const tasto of ['KeyM', 'Minus', 'Equal']) await p.premi(tasto);
      const n = await p.valuta(`Module.fotogrammi`);
      await p.aspetta(`Module.fotogrammi > ${n + 10}`, 60);
      verifica(await p.valuta(`document.getElementById('sopra').hidden`), 'M, minus and plus show no line',
               await p.valuta(`document.getElementById('sopra').textContent`));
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

// After ESC, "Play again" (clicked) and then SPACE each start a fresh game
// on the same page: its frames count from the start and play runs again.
async function ancora(p) {
   for (const modo of ['the "Play again" button', 'SPACE']) {
      const prima = await p.valuta(`Module.fotogrammi`);
      if (modo === 'SPACE') {
         await p.premi('Space');
      } else {
         const b = await p.centrodi('button', 'Play again');
         await p.clic(b.x, b.y);
      }
      await p.aspetta(`document.body.dataset.stato === 'gioca' && Module.fotogrammi >= 1`, 60);
      const nuovo = await p.valuta(`Module.fotogrammi`) < prima;
      if (partita) {
         await dormi(300);
         await p.premi('Space');
      }
      await p.aspetta(`Module.fotogrammi >= 30`);
      const x = await schermo(p);
      await p.aspetta(`Module.fotogrammi > ${x.n + 10}`, 60);
      const y = await schermo(p);
      verifica(nuovo && y.n > x.n && confronta(x.rgb, y.rgb).diversi > 0, `${modo} plays again after ESC`,
               `frames ${x.n} → ${y.n}`);
      await fine(p);
   }
}

// Keys tapped down and up back to back, as a quick tap or a remote desktop
// sends them, so that the game cannot wake between the two: SPACE at the
// title starts play, ESC in play ends the game.
async function battute(p) {
   const batti = (codice) => Promise.all([p.tasto('keyDown', codice), p.tasto('keyUp', codice)]);
   await p.premi('Space');
   await p.aspetta(`document.body.dataset.stato === 'gioca' && Module.fotogrammi >= 1`, 60);
   if (partita) {
      await dormi(300);
      await batti('Space');
      const andato = await p.aspetta(`Module.fotogrammi > 3`, 10).then(() => true, () => false);
      verifica(andato, 'SPACE tapped down and up back to back leaves the title',
               `frame ${await p.valuta('Module.fotogrammi')}`);
      if (!andato) return;
   }
   const n = await p.valuta(`Module.fotogrammi`);
   await p.aspetta(`Module.fotogrammi > ${n + 30}`, 60);
   await batti('Escape');
   const finito = await p.aspetta(`document.body.dataset.stato === 'finito'`, 10).then(() => true, () => false);
   verifica(finito, 'ESC tapped so in play ends the game', `frame ${await p.valuta('Module.fotogrammi')}`);
}

v.esegui(sito, prova);
