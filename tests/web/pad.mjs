// SPDX-License-Identifier: MIT
// node pad.mjs EDITION SITE EDITIONS-TOOL ASSETS: one edition's page in
// a browser played with a pad alone, the pad injected where the
// page reads it (navigator.getGamepads, a pad in the standard mapping). The
// bar says how to wake a pad. A
// pad's press is no gesture, so nothing here is run as one until a key is
// pressed. A starts the page, which says the sound waits for a key or a tap
// (and a key starts it); the press that started the page, held through the
// game's start-up, does not leave the title; A leaves it and fires; the d-pad steers, and how many frames after
// the press the ship is seen moved; the pad unplugged lets go; Start in play
// pauses and resumes; Back ends the game, and Start plays again.
import path from 'node:path';
import {Verifiche, descrivi, dormi, leggibmp, nave, puo, tela, trova} from './attrezzi.mjs';

const [edizione, sito, strumento, dati] = process.argv.slice(2);
const ed = descrivi(strumento, edizione);
const larghezza = Number(ed.larghezza), altezza = Number(ed.altezza);
const cartella = path.resolve(dati, edizione);
const v = new Verifiche(`${edizione} pad`);
const verifica = v.verifica.bind(v);
const A = 0, BACK = 8, START = 9, DESTRA = 15;

// The pad, plugged into the page: what navigator.getGamepads answers.
const inserisci = `(() => {
   const pad = {id: 'Aerolla test pad (STANDARD GAMEPAD)', index: 0, connected: true,
                mapping: 'standard', timestamp: 0, axes: [0, 0, 0, 0],
                buttons: Array.from({length: 17}, () => ({pressed: false, touched: false, value: 0}))};
   window.padfinto = pad;
   navigator.getGamepads = () => [pad.connected ? pad : null, null, null, null];
   return true;
})()`;

// Presses (giu) or lets go of button n; the frame the page is at.
const bottone = (p, n, giu) => p.valuta(`(() => {
   const b = padfinto.buttons[${n}];
   b.pressed = b.touched = ${giu};
   b.value = ${giu ? 1 : 0};
   padfinto.timestamp = performance.now();
   return Module.fotogrammi || 0;
})()`, false);

async function premi(p, n) {
   await bottone(p, n, true);
   await dormi(150);
   await bottone(p, n, false);
}

const schermo = (p) => tela(p, larghezza, altezza);

// The ship's place, waiting out an explosion (the raider flies through its
// row); null if it does not come back.
async function dovenave(p) {
   for (let i = 0; i < 120; i++, await dormi(100)) {
      const n = await nave(p, ed, cartella);
      if (n) return n;
   }
   return null;
}

// Holds the d-pad right and looks at each display refresh, in the page,
// whether the ship still stands at (x, y): the frames from the press to the
// first refresh that shows it gone from there.
async function ritardo(p, {x, y}) {
   const s = leggibmp(path.join(cartella, 'player.bmp')), punti = [];
   for (let i = 0; i < s.w * s.h; i += 7) {
      const [r, g, b] = s.rgb.subarray(i * 3, i * 3 + 3);
      if (!(r === 255 && g === 0 && b === 255)) punti.push([i % s.w, Math.floor(i / s.w), r, g, b]);
   }
   return p.valuta(`new Promise((fatto) => {
      const punti = ${JSON.stringify(punti)}, ctx = Module.canvas.getContext('2d');
      const b = padfinto.buttons[${DESTRA}];
      b.pressed = true, b.value = 1;
      const n0 = Module.fotogrammi;
      function guarda() {
         const d = ctx.getImageData(${x}, ${y}, ${s.w}, ${s.h}).data;
         let diversi = 0;
         for (const [dx, dy, r, g, bb] of punti) {
            const i = (dy * ${s.w} + dx) * 4;
            if (d[i] !== r || d[i + 1] !== g || d[i + 2] !== bb) diversi++;
         }
         if (diversi > punti.length / 2 || Module.fotogrammi - n0 > 30) fatto(Module.fotogrammi - n0);
         else requestAnimationFrame(guarda);
      }
      requestAnimationFrame(guarda);
   })`, false);
}

// Waits, with no gesture, until the game has begun `n` frames more than
// now: a press shows some frames later, however long they take to come.
async function fotogrammi(p, n) {
   const ora = await p.valuta(`Module.fotogrammi`, false);
   await p.aspetta(`Module.fotogrammi >= ${ora + n}`, 60, false);
}

// Started by a pad, which is no gesture: the sound waits and the page says
// so; a key starts it and the notice goes.
async function suono(p) {
   if (ed.suoni !== '1') return;
   if (!puo.senzagesto) return v.senza('a script run without a gesture, so the sound a pad cannot wake');
   const stato = `[Module.audio ? Module.audio.contesto.state : 'none', document.getElementById('sonoro').hidden]`;
   await p.aspetta(`${stato}.join() === 'suspended,false'`, 60, false).then(() => {}, () => {});
   const prima = await p.valuta(stato, false);
   verifica(prima[0] === 'suspended' && !prima[1], 'started by the pad, the page says the sound waits for a key or a tap',
            `audio ${prima[0]}, notice ${prima[1] ? 'hidden' : 'shown'}`);
   await p.tasto('keyDown', 'ArrowUp');
   await p.tasto('keyUp', 'ArrowUp');
   await p.aspetta(`${stato}.join() === 'running,true'`).then(() => {}, () => {});
   const dopo = await p.valuta(stato);
   verifica(dopo[0] === 'running' && dopo[1], 'a key starts the sound and the notice goes',
            `audio ${dopo[0]}, notice ${dopo[1] ? 'hidden' : 'shown'}`);
}

// The d-pad steers; the frames until the ship is seen moved; the pad
// unplugged while holding right lets go (looked at again if the ship
// exploded between the two looks).
async function guida(p) {
   const partenza = await dovenave(p);
   verifica(partenza && partenza.x === Number(ed.xnave), 'the ship waits where play starts', JSON.stringify(partenza));
   if (!partenza) return;
   const quadri = await ritardo(p, partenza);
   await dormi(200);
   const dopo = await nave(p, ed, cartella);
   verifica(dopo && dopo.x > partenza.x, 'the d-pad steers right',
            `x=${partenza.x} → ${dopo && dopo.x}, seen moved ${quadri} frames after the press`);
   console.log(`${edizione}: d-pad press to the ship seen moved: ${quadri} frames`);
   await p.valuta(`padfinto.connected = false`, false);
   let a = null, b = null;
   for (let volta = 0; volta < 3 && !b; volta++) {
      await fotogrammi(p, 6);
      a = await dovenave(p);
      await fotogrammi(p, 18);
      b = await nave(p, ed, cartella);
   }
   verifica(a && b && a.x === b.x && a.y === b.y, 'the pad unplugged while holding right: the ship stops',
            `${JSON.stringify(a)}, then ${JSON.stringify(b)}`);
   await p.valuta(`padfinto.buttons[${DESTRA}].pressed = false, padfinto.connected = true`);
}

// Start in play pauses ("PAUSA", no frames for half a second) and pressed
// again resumes.
async function sosta(p) {
   const scritta = `(document.getElementById('sopra').hidden ? '' : document.getElementById('sopra').textContent)`;
   await premi(p, START);
   const vista = await p.aspetta(`${scritta} === 'PAUSA'`, 10, false).then(() => true, () => false);
   const n = await p.valuta(`Module.fotogrammi`, false);
   await dormi(500);
   const m = await p.valuta(`Module.fotogrammi`, false);
   verifica(vista && m === n, 'Start in play pauses', `frames ${n} → ${m}`);
   await premi(p, START);
   const ripresa = await p.aspetta(`Module.fotogrammi > ${m + 10} && ${scritta} === ''`, 30, false).then(() => true, () => false);
   verifica(ripresa, 'Start again resumes');
}

async function prova(browser, indirizzo) {
   const p = await browser.apri(`${indirizzo}${edizione}.html`);
   await p.aspetta(`document.body.dataset.stato === 'pronto'`, 60, false);
   // A browser shows a page no pad until one of its buttons is pressed.
   const barra = await p.valuta(`(() => {
      const t = document.getElementById('tasti');
      return t.getClientRects().length ? t.textContent : '';
   })()`, false);
   verifica(barra.includes('press a button on the pad to wake it'),
            'the bar says how to wake a pad the browser does not show yet', barra);
   await p.valuta(inserisci, false);
   // Held through the game's start-up and a while at the title, as a
   // player waiting for the game holds it.
   await bottone(p, A, true);
   await p.aspetta(`document.body.dataset.stato === 'gioca' && Module.fotogrammi >= 1`, 60, false);
   verifica(true, 'A on the pad alone starts the page');
   await dormi(700);
   const presentazione = leggibmp(path.join(cartella, 'presentazione.bmp')).rgb;
   let t = await schermo(p);
   await bottone(p, A, false);
   await dormi(200);
   const poi = await schermo(p);
   verifica(t.rgb.equals(presentazione) && poi.rgb.equals(presentazione),
            'the press that started the page, held through the start-up and let go, does not leave the title',
            `frame ${t.n}, then ${poi.n}`);
   await suono(p);
   await bottone(p, A, true);
   await fotogrammi(p, 18);
   t = await schermo(p);
   const missile = trova(leggibmp(path.join(cartella, 'missile.bmp')), t.rgb, larghezza);
   verifica(!t.rgb.equals(presentazione) && missile, 'A leaves the title and fires', `a missile at ${JSON.stringify(missile)}`);
   await bottone(p, A, false);
   await guida(p);
   await sosta(p);
   await bottone(p, BACK, true);
   await p.aspetta(`document.body.dataset.stato === 'finito'`);
   await bottone(p, BACK, false);
   verifica(true, 'Back ends the game and the page says so');
   // Let go as a hand lets go: the page reads the pad at a refresh or two
   // before Start comes.
   await p.valuta(`new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)))`, false);
   const prima = await p.valuta(`Module.fotogrammi`);
   await premi(p, START);
   await p.aspetta(`document.body.dataset.stato === 'gioca' && Module.fotogrammi >= 1`, 60);
   verifica(await p.valuta(`Module.fotogrammi`) < prima, 'Start plays again');
   v.senzaerrori(p);
}

v.esegui(sito, prova);
