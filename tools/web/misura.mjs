// SPDX-License-Identifier: MIT
// Frames a second, and where the page's main thread goes, for each edition
// of the site in each browser engine: a benchmark, not a test.
//
//   tools/measure-web [-s SECONDS] [-e ENGINE,...] [-d SITE] [EDITION...]
//
// For each engine (chromium, firefox, webkit: all by default) and edition
// (all three by default) the edition's page is opened from build/web/sito/
// (scripts/web builds it; -d another site, an older build's), SPACE wakes the sound and starts the game (a
// second SPACE leaves the title), and over SECONDS of play (5) it counts the
// game's frames and the browser's display refreshes, and times each kind of
// work the page's main thread does: the game's frames (woken on a display
// refresh, or run at once when one is due and the refresh came late; the
// canvas upload inside them), the timer's interval, the sound's
// callbacks, the page's own refresh loops and its other timeouts. Then P
// pauses, P resumes and ESC ends, each timed. Needs `npm ci` in tests/web
// (scripts/deps test does it).
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import {chiudiserver, servisito} from '../../tests/web/attrezzi.mjs';

const argomenti = process.argv.slice(2);
let secondi = 5, motori = ['chromium', 'firefox', 'webkit'];
let sito = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../build/web/sito');
const edizioni = [];
for (let i = 0; i < argomenti.length; i++) {
   if (argomenti[i] === '-s') secondi = Number(argomenti[++i]);
   else if (argomenti[i] === '-d') sito = path.resolve(argomenti[++i]);
   else if (argomenti[i] === '-e') motori = argomenti[++i].split(',');
   else if (argomenti[i] === '-h') {
      console.log('tools/measure-web [-s SECONDS] [-e chromium,firefox,webkit] [-d SITE] [EDITION...]');
      process.exit(0);
   } else edizioni.push(argomenti[i]);
}
if (!edizioni.length) edizioni.push('aerolla', 'aerolla-flat', 'aerolla-mini');

// Wraps every callback the page hands the browser, timing each by kind.
// The game's frame is the display refresh callback that wakes it; its
// canvas upload (putImageData) is timed inside it as well.
const strumenti = `(() => {
   const t = window.aerollatempi = {gioco: 0, tela: 0, intervallo: 0, suono: 0, pagina: 0, attese: 0};
   const misura = (tipo, f) => function (...a) {
      const da = performance.now();
      try { return f.apply(this, a); } finally { t[tipo] += performance.now() - da; }
   };
   const raf = window.requestAnimationFrame.bind(window);
   window.requestAnimationFrame = (f) => raf(misura(String(f).includes('callUserCallback') ? 'gioco' : 'pagina', f));
   const si = window.setInterval.bind(window), st = window.setTimeout.bind(window);
   window.setInterval = (f, ms, ...a) => si(misura('intervallo', f), ms, ...a);
   window.setTimeout = (f, ms, ...a) => st(misura('attese', f), ms, ...a);
   const put = CanvasRenderingContext2D.prototype.putImageData;
   CanvasRenderingContext2D.prototype.putImageData = misura('tela', put);
   // The sound's callbacks on the main thread: a script processor's blocks,
   // or the messages a worklet sends.
   for (const [classe, evento] of [[window.ScriptProcessorNode, 'onaudioprocess'], [window.MessagePort, 'onmessage']]) {
      const d = classe && Object.getOwnPropertyDescriptor(classe.prototype, evento);
      if (d) Object.defineProperty(classe.prototype, evento, {configurable: true, get: d.get,
         set(f) { d.set.call(this, f && misura('suono', f)); }});
   }
   return true;
})()`;

// Over `ms` of play: frames, refreshes and each kind's milliseconds.
const misura = (ms) => `new Promise((fatto) => {
   const t = aerollatempi;
   for (const k in t) t[k] = 0;
   const n0 = Module.fotogrammi, r0 = Module.recuperi || 0, t0 = performance.now();
   let refresh = 0;
   (function conta() {
      refresh++;
      if (performance.now() - t0 < ${ms}) return requestAnimationFrame(conta);
      const dt = performance.now() - t0, n = Module.fotogrammi - n0;
      fatto({fps: n * 1000 / dt, refresh: refresh * 1000 / dt, n, dt, tempi: {...t}, recuperi: (Module.recuperi || 0) - r0,
             audio: Module.audio ? Module.audio.contesto.state : 'none', picco: Module.audio ? Module.audio.picco : 0});
   })();
})`;

const scritta = `(document.getElementById('sopra').hidden ? '' : document.getElementById('sopra').textContent)`;

// How long `espressione` takes to come true, in ms (or null after 20 s).
async function quanto(p, espressione) {
   const da = Date.now();
   return p.aspetta(espressione, 20).then(() => Date.now() - da, () => null);
}

async function misuraedizione(browser, indirizzo, edizione) {
   const p = await browser.apri(`${indirizzo}${edizione}.html`);
   await p.aspetta(`document.body.dataset.stato === 'pronto'`, 120);
   await p.valuta(strumenti);
   await p.premi('Space');
   await p.aspetta(`document.body.dataset.stato === 'gioca' && Module.fotogrammi >= 1`, 60);
   await new Promise((r) => setTimeout(r, 500));
   if (await p.valuta(`Module.titolo`)) await p.premi('Space');
   await p.aspetta(`Module.fotogrammi > 60`, 60);
   const m = await p.valuta(misura(secondi * 1000));
   await p.tasto('keyDown', 'KeyP');
   const pausa = await quanto(p, `${scritta} === 'PAUSA'`);
   await p.tasto('keyUp', 'KeyP');
   const n = await p.valuta(`Module.fotogrammi`);
   await p.tasto('keyDown', 'KeyP');
   const ripresa = await quanto(p, `Module.fotogrammi > ${n} && ${scritta} === ''`);
   await p.tasto('keyUp', 'KeyP');
   await p.tasto('keyDown', 'Escape');
   const fine = await quanto(p, `document.body.dataset.stato === 'finito'`);
   await p.tasto('keyUp', 'Escape');
   await p.chiudi();
   return {...m, pausa, ripresa, fine};
}

const ms = (x) => (x === null ? 'never' : `${x} ms`);

const server = await servisito(sito, 0);
try {
   for (const motore of motori) {
      process.env.AEROLLA_BROWSER = motore;  // read once per import of the module
      const {Browser} = await import(`../../tests/web/motore.mjs?${motore}`);
      const browser = await Browser.avvia();
      try {
         for (const edizione of edizioni) {
            const m = await misuraedizione(browser, server.indirizzo, edizione);
            const perquadro = Object.entries(m.tempi).map(([k, v]) => `${k} ${(v / m.n).toFixed(2)}`).join(', ');
            const occupato = (m.tempi.gioco + m.tempi.intervallo + m.tempi.suono + m.tempi.pagina + m.tempi.attese) / m.n;
            console.log(`${motore} ${edizione}: ${m.fps.toFixed(1)} fps (${m.refresh.toFixed(1)} refreshes/s, ` +
                        `${m.recuperi} of ${m.n} frames without one) over ` +
                        `${(m.dt / 1000).toFixed(1)} s; main thread ${occupato.toFixed(2)} ms a frame (${perquadro}); ` +
                        `sound ${m.audio}, peak ${m.picco.toFixed(3)}; P pauses in ${ms(m.pausa)}, ` +
                        `resumes in ${ms(m.ripresa)}, ESC ends in ${ms(m.fine)}`);
         }
      } finally {
         await browser.chiudi();
      }
   }
} finally {
   chiudiserver(server.server);
}
