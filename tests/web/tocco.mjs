// SPDX-License-Identifier: MIT
// node tocco.mjs EDITION SITE EDITIONS-TOOL ASSETS [LANDSCAPE.png PORTRAIT.png]:
// one edition's page on a phone, emulated in headless Chromium (844×390 in
// landscape, 390×844 in portrait, three device pixels to a CSS pixel, touch
// and no keyboard), played with real touches: the controls are there, found
// by their accessible names and big enough for a thumb; a tap starts the
// program, a tap on the title starts play; holding "fire" fires a missile,
// and a second finger holding "right" meanwhile moves the ship right; the
// frame rate; swipes and pinches neither scroll, zoom nor select; in
// landscape the picture is as big as the screen allows (smoothed when
// smaller than 1×, crisp from 1× up), in portrait it sits above the
// controls; no errors in the console.
import path from 'node:path';
import fs from 'node:fs';
import {Verifiche, descrivi, dormi, leggibmp, nave, ritmo, trova} from './attrezzi.mjs';

const [edizione, sito, strumento, dati, fotolargo, fotoalto] = process.argv.slice(2);
const ed = descrivi(strumento, edizione);
const larghezza = Number(ed.larghezza), altezza = Number(ed.altezza);
const cartella = path.resolve(dati, edizione);
const v = new Verifiche(`${edizione} on a phone`);
const verifica = v.verifica.bind(v);
const nomi = ['up', 'down', 'left', 'right', 'fire'];

// The phone held one way or the other.
const telefono = (p, largo) => p.telefono(largo);

// A finger down and up again at one place.
async function tap(p, x, y) {
   await p.tocca('touchStart', [{x, y, id: 1}]);
   await dormi(60);
   await p.tocca('touchEnd', []);
}

// The rectangle of an element, in CSS pixels.
const rettangolo = (p, selettore) =>
   p.valuta(`(() => { const r = document.querySelector('${selettore}').getBoundingClientRect();
                      return {x: r.x, y: r.y, w: r.width, h: r.height, basso: r.bottom, destra: r.right}; })()`);

// Whether a missile of ours is on the canvas, in the band of rows the
// ship `n` flies in (missiles leave from its nose): a band reads quickly.
async function missile(p, n) {
   const h = Number(ed.nave.split('x')[1]);
   const banda = await p.valuta(`(() => {
      const d = Module.canvas.getContext('2d').getImageData(0, ${n.y}, ${larghezza}, ${h}).data;
      let s = '';
      for (let i = 0; i < d.length; i += 4) s += String.fromCharCode(d[i], d[i + 1], d[i + 2]);
      return btoa(s);
   })()`);
   return trova(leggibmp(path.join(cartella, 'missile.bmp')), Buffer.from(banda, 'base64'), larghezza) !== null;
}

// Waits for no missile to be in the ship's band (one fired by the tap that
// started play, say), for up to `secondi`: the mini edition's crosses the
// screen in nearly 300 frames, which a busy machine stretches.
async function senzamissili(p, n, secondi) {
   const fine = Date.now() + secondi * 1000;
   while (await missile(p, n)) {
      if (Date.now() > fine) throw new Error('a missile stays on the canvas');
      await dormi(200);
   }
}

// Waits until the game has begun `n` frames more than it had begun when
// asked, for up to a minute: what a touch does shows only some frames
// later, however long those frames take to come.
async function fotogrammi(p, n) {
   const ora = await p.valuta(`Module.fotogrammi`);
   await p.aspetta(`Module.fotogrammi >= ${ora + n}`, 60);
}

// Whether a missile shows in the ship's band within `n` frames, looked for
// all the while: the touch's SPACE fires in the frame after it, and that
// frame shows in the next.
async function sparo(p, a, n) {
   const ultimo = await p.valuta(`Module.fotogrammi`) + n, fine = Date.now() + 60000;
   while (!await missile(p, a)) {
      if (await p.valuta(`Module.fotogrammi`) > ultimo || Date.now() > fine) return false;
   }
   return true;
}

async function prova(browser, indirizzo) {
   const t0 = Date.now();
   const p = await browser.apri(`${indirizzo}${edizione}.html`, true);
   await p.aspetta(`document.body.dataset.stato === 'pronto'`, 60);
   console.log(`${v.nome}: load ${Date.now() - t0} ms`);
   verifica(await p.valuta(`document.body.classList.contains('tocco') &&
                            /Tap/.test(document.getElementById('messaggio').textContent)`),
            'a touch screen gets the touch controls and "Tap to play"');
   const comandi = {};
   for (const nome of nomi) comandi[nome] = await p.centrodi('button', nome);
   const piccoli = nomi.filter((n) => Math.min(comandi[n].larghezza, comandi[n].altezza) < 44);
   verifica(piccoli.length === 0, 'buttons named up, down, left, right and fire, big enough for a thumb',
            piccoli.join(', '));

   await tap(p, 422, 195);
   await p.aspetta(`document.body.dataset.stato === 'gioca' && Module.fotogrammi >= 1`, 60);
   verifica(true, 'a tap starts the program');
   if (ed.partita === '1') {
      await dormi(500);
      const n = await p.valuta(`Module.fotogrammi`);
      await tap(p, 422, 195);
      await p.aspetta(`Module.fotogrammi > ${n + 10}`).then(() => true, () => false);
      verifica(await p.valuta(`Module.fotogrammi`) > n + 10, 'a tap on the title starts play', `frame ${n} at the title`);
   }
   // One finger holds fire, then a second right: both at once. A missile
   // that meets the raider at once is gone before it is seen: three tries.
   const fuoco = {x: comandi.fire.x, y: comandi.fire.y, id: 1};
   const destra = {x: comandi.right.x, y: comandi.right.y, id: 2};
   let a, sparato = false;
   for (let prova = 0; prova < 3 && !sparato; prova++) {
      if (prova) await p.tocca('touchEnd', []);
      a = await nave(p, ed, cartella) || await dormi(1000).then(() => nave(p, ed, cartella));
      await senzamissili(p, a, 60);
      await p.tocca('touchStart', [fuoco]);
      sparato = await sparo(p, a, 10);
   }
   verifica(sparato, 'holding "fire" fires a missile');
   await p.tocca('touchStart', [fuoco, destra]);
   await fotogrammi(p, 4);
   const premuti = await p.valuta(`[...document.querySelectorAll('#comandi .premuto')].map((b) => b.ariaLabel).sort().join()`);
   if (fotolargo) fs.writeFileSync(fotolargo, await foto(p));
   await fotogrammi(p, 8);
   const b = await nave(p, ed, cartella);
   await p.tocca('touchEnd', []);
   verifica(a && b && b.x > a.x + 3 * Number(ed.passonave) && premuti === 'fire,right',
            'a second finger holding "right" moves the ship right, fire still held', `x ${a.x} → ${b?.x}, held ${premuti}`);
   verifica(await p.valuta(`[...document.querySelectorAll('#comandi .premuto')].length === 0`),
            'lifting the fingers lets go of the controls');

   await ritmo(p, v);
   await nienteSpostamenti(p);
   await disposizione(p, true);
   await telefono(p, false);
   await dormi(500);
   await disposizione(p, false);
   if (fotoalto) fs.writeFileSync(fotoalto, await foto(p));
   v.senzaerrori(p);
}

const foto = (p) => p.foto();

// A swipe across the picture and a pinch on it: the page neither scrolls
// nor zooms, and nothing gets selected.
async function nienteSpostamenti(p) {
   await p.tocca('touchStart', [{x: 600, y: 300, id: 1}]);
   for (let i = 1; i <= 5; i++) await p.tocca('touchMove', [{x: 600 - 80 * i, y: 300 - 40 * i, id: 1}]);
   await p.tocca('touchEnd', []);
   await p.tocca('touchStart', [{x: 400, y: 190, id: 1}, {x: 440, y: 200, id: 2}]);
   for (let i = 1; i <= 5; i++)
      await p.tocca('touchMove', [{x: 400 - 30 * i, y: 190 - 10 * i, id: 1}, {x: 440 + 30 * i, y: 200 + 10 * i, id: 2}]);
   await p.tocca('touchEnd', []);
   await dormi(300);
   const stato = await p.valuta(`({x: scrollX, y: scrollY, scala: visualViewport.scale,
                                   scelto: String(getSelection())})`);
   verifica(stato.x === 0 && stato.y === 0 && stato.scala === 1 && stato.scelto === '',
            'swipes and pinches neither scroll, zoom nor select', JSON.stringify(stato));
}

// Landscape: the picture as tall as the screen (or as wide), nothing to
// scroll. Portrait: the picture at the top, the controls under it, all on
// the screen.
async function disposizione(p, largo) {
   const schermo = await p.valuta(`({w: innerWidth, h: innerHeight,
                                     sw: document.documentElement.scrollWidth, sh: document.documentElement.scrollHeight})`);
   const t = await rettangolo(p, '#canvas'), c = await rettangolo(p, '#croce'), f = await rettangolo(p, '#fuoco');
   const dentro = [c, f, t].every((r) => r.x >= 0 && r.y >= 0 && r.destra <= schermo.w + 0.5 && r.basso <= schermo.h + 0.5);
   const scorre = schermo.sw > schermo.w || schermo.sh > schermo.h;
   if (largo) {
      // As big as it gets: one device pixel more for each of the game's would not fit.
      const piu = t.w / larghezza + 1 / 3;
      const pieno = piu * larghezza > schermo.w + 1 || piu * altezza > schermo.h + 1;
      verifica(pieno && dentro && !scorre, 'landscape: the picture fills the screen, nothing scrolls',
               `${t.w.toFixed(0)}×${t.h.toFixed(0)} on ${schermo.w}×${schermo.h}`);
      // Below 1× smoothed, so no row is lost; from 1× up, crisp.
      const resa = await p.valuta(`getComputedStyle(Module.canvas).imageRendering`);
      const liscia = t.w < larghezza;
      verifica(liscia ? resa === 'auto' : ['pixelated', 'crisp-edges'].includes(resa),
               `at ${(t.w / larghezza).toFixed(2)}×, ${liscia ? 'smooth' : 'crisp'} pixels`, resa);
   } else {
      verifica(dentro && !scorre && t.basso <= Math.min(c.y, f.y), 'portrait: the picture on top, the controls below',
               `picture to y ${t.basso.toFixed(0)}, controls from y ${Math.min(c.y, f.y).toFixed(0)} on ${schermo.w}×${schermo.h}`);
   }
}

v.esegui(sito, prova);
