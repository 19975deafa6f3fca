// SPDX-License-Identifier: MIT
// node fuorilinea.mjs SITE EDITION: the site as a web app, in a browser
// (AEROLLA_BROWSER: motore.mjs). The server answers with validators and 304s, and refuses bad
// requests without falling over; the index fits the window; the manifest
// has its fields and icons, and Chromium finds the site installable; the
// first visit stores the site, and with the server stopped a reload of the
// edition's page still loads and plays, what the pages link comes from the
// store and what was never stored is a plain 503; a new build on the server is
// offered as "Update", and taking it replaces the store; no page has errors
// in its console (a favicon missing would be one).
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import {Browser} from './motore.mjs';
import {Verifiche, chiudiserver, dormi, puo, servisito} from './attrezzi.mjs';

const [sito, edizione] = process.argv.slice(2);
const v = new Verifiche('site');
const verifica = v.verifica.bind(v);

// One request: {stato, intestazioni, corpo}.
function chiedi(indirizzo, via, intestazioni = {}, metodo = 'GET') {
   return new Promise((fatto, guasto) => {
      const r = http.request(new URL(via, indirizzo), {method: metodo, headers: intestazioni, agent: false}, (risposta) => {
         const pezzi = [];
         risposta.on('data', (d) => pezzi.push(d));
         risposta.on('end', () => fatto({stato: risposta.statusCode, intestazioni: risposta.headers, corpo: Buffer.concat(pezzi)}));
      });
      r.on('error', guasto);
      r.end();
   });
}

// What the server says to browsers that have a file, or ask oddly.
async function validatori(indirizzo) {
   const gz = {'Accept-Encoding': 'gzip'};
   const primo = await chiedi(indirizzo, `${edizione}.wasm`, gz);
   const semplice = await chiedi(indirizzo, `${edizione}.wasm`);
   const {etag} = primo.intestazioni, modificato = primo.intestazioni['last-modified'];
   verifica(primo.stato === 200 && etag && modificato && primo.intestazioni['cache-control'] === 'no-cache' &&
            primo.intestazioni['content-encoding'] === 'gzip' && semplice.intestazioni.etag !== etag,
            'files come with an ETag, Last-Modified and no-cache; the gzip copy has its own ETag',
            `${etag}, ${modificato}`);
   const casi = [
      ['the same ETag', `${edizione}.wasm`, {...gz, 'If-None-Match': etag}, 'GET', 304],
      ['one of several ETags', `${edizione}.wasm`, {...gz, 'If-None-Match': `"vecchio", ${etag}`}, 'GET', 304],
      ['the gzip ETag, asking for the plain file', `${edizione}.wasm`, {'If-None-Match': etag}, 'GET', 200],
      ['an old ETag', `${edizione}.wasm`, {...gz, 'If-None-Match': '"vecchio"'}, 'GET', 200],
      ['Last-Modified as If-Modified-Since', `${edizione}.wasm`, {'If-Modified-Since': modificato}, 'GET', 304],
      ['a time before the file', `${edizione}.wasm`, {'If-Modified-Since': 'Thu, 01 Jan 1970 00:00:00 GMT'}, 'GET', 200],
      ['the index at /, revalidated', '/', {'If-None-Match': (await chiedi(indirizzo, '/')).intestazioni.etag}, 'GET', 304],
      ['a malformed %-escape', '/%E0%A4%A', {}, 'GET', 404],
      ['a path out of the site', '/..%2f..%2fetc%2fpasswd', {}, 'GET', 404],
      ['a file that is not there', '/nessuno.js', {}, 'GET', 404],
      ['POST', '/index.html', {}, 'POST', 405],
   ];
   for (const [cosa, via, intestazioni, metodo, atteso] of casi) {
      const r = await chiedi(indirizzo, via, intestazioni, metodo);
      const vuoto = atteso !== 304 || r.corpo.length === 0;
      verifica(r.stato === atteso && vuoto, `${cosa}: ${atteso}`, `${r.stato}, ${r.corpo.length} bytes`);
   }
}

// The manifest as Chromium reads it, its icons as the page loads them, and
// whether Chromium would offer to install the site.
async function manifesto(p) {
   const {errors, data} = await p.manda('Page.getAppManifest');
   const m = JSON.parse(data);
   const icone = Object.fromEntries(m.icons.map((i) => [`${i.sizes} ${i.purpose || 'any'}`, i.src]));
   verifica(errors.length === 0 && m.name === 'Aerolla' && m.short_name && m.start_url &&
            ['fullscreen', 'standalone'].includes(m.display) && m.orientation === 'landscape' &&
            /^#/.test(m.theme_color) && /^#/.test(m.background_color),
            'the manifest: name, short name, start URL, display, landscape, colours', JSON.stringify(errors));
   verifica(icone['192x192 any'] && icone['512x512 any'] && icone['512x512 maskable'],
            'icons of 192 and 512 pixels, and a maskable one', Object.keys(icone).join(', '));
   const misure = await p.valuta(`Promise.all(${JSON.stringify([...Object.values(icone), 'favicon.ico'])}.map((f) =>
      new Promise((fatto) => { const i = new Image(); i.onload = () => fatto(f + ' ' + i.naturalWidth + 'x' + i.naturalHeight);
                               i.onerror = () => fatto(f + ' broken'); i.src = f; })))`);
   const giuste = Object.entries(icone).every(([chiave, f]) => misure.includes(`${f} ${chiave.split(' ')[0]}`));
   verifica(giuste && !misure.some((m) => /broken/.test(m)), 'every icon and the favicon load at their sizes', misure.join(', '));
   const {installabilityErrors} = await p.manda('Page.getInstallabilityErrors');
   verifica(installabilityErrors.length === 0, 'Chromium finds the site installable',
            installabilityErrors.map((e) => e.errorId).join(', '));
}

// The store the service worker keeps, once it has taken over.
function negozi(p) {
   return p.valuta(`navigator.serviceWorker.ready.then(() => caches.keys())`);
}

// Offline, what the pages link (icons, the manifest and its icons, styles,
// scripts) comes from the store, and what the site never had is answered
// with a plain error, not a failure of the worker's.
async function fuoridalnegozio(p) {
   const {mancanti, stato} = await p.valuta(`(async () => {
      const manifesto = await (await fetch('aerolla.webmanifest')).json();
      const link = [...document.querySelectorAll('link[href], script[src]')].map((l) => l.href || l.src);
      const tutti = [...link, ...manifesto.icons.map((i) => new URL(i.src, location.href).href)];
      const mancanti = [];
      for (const f of tutti) if (!(await caches.match(f))) mancanti.push(f.split('/').pop());
      const stato = await fetch('nessuno.png').then((r) => r.status, (e) => 'failed: ' + e);
      return {mancanti, stato};
   })()`);
   verifica(mancanti.length === 0, 'offline, every file the page links comes from the store', mancanti.join(', '));
   verifica(stato === 503, 'offline, a file never stored is a plain 503', String(stato));
}

// Plays the edition's page a little: it loads, SPACE starts, frames run.
async function gioca(p) {
   await p.aspetta(`document.body.dataset.stato === 'pronto'`, 60);
   await p.premi('Space');
   await p.aspetta(`Module.fotogrammi >= 1`, 20);
   await dormi(300);
   await p.premi('Space');  // past the title, where there is one
   const n = await p.valuta(`Module.fotogrammi`);
   await p.aspetta(`Module.fotogrammi > ${n + 30}`, 20);
}

// A new build of the site: the same files, a new index and a new worker.
function nuovacopia(cartella) {
   fs.cpSync(sito, cartella, {recursive: true});
   const riscrivi = (file, cambia) => {
      const testo = cambia(fs.readFileSync(path.join(cartella, file), 'utf8'));
      fs.writeFileSync(path.join(cartella, file), testo);
      fs.writeFileSync(path.join(cartella, file + '.gz'), zlib.gzipSync(testo));
   };
   riscrivi('index.html', (t) => t.replace('<h1>Aerolla</h1>', '<h1>Aerolla, the new build</h1>'));
   riscrivi('servizio.js', (t) => t.replace(/aerolla-([0-9a-f]+)/, 'aerolla-$1-nuovo'));
}

async function prova() {
   let server = await servisito(sito, 0);
   const indirizzo = server.indirizzo, porta = Number(new URL(indirizzo).port);
   const copia = fs.mkdtempSync(path.join(os.tmpdir(), 'aerolla-sito-'));
   const browser = await Browser.avvia();
   try {
      await validatori(indirizzo);
      const p = await browser.apri(indirizzo);
      const pagina = await p.valuta(`({h: innerHeight, sh: document.documentElement.scrollHeight,
                                       w: innerWidth, sw: document.documentElement.scrollWidth})`);
      verifica(pagina.sh <= pagina.h && pagina.sw <= pagina.w, 'the index fits the window: no scrollbar', JSON.stringify(pagina));
      const primi = await negozi(p);
      verifica(primi.length === 1, 'the first visit stores the site', primi.join());
      await p.vai(indirizzo);  // now under the worker, which installability asks for
      if (puo.manifesto) await manifesto(p);
      else v.senza('the manifest and installability as the browser reads them');

      await p.vai(`${indirizzo}${edizione}.html`);
      await p.aspetta(`document.body.dataset.stato === 'pronto'`, 60);
      chiudiserver(server.server);
      await p.vai(`${indirizzo}${edizione}.html`);
      await gioca(p);
      verifica(true, 'with the server stopped, a reload loads and plays');
      v.senzaerrori(p);
      await fuoridalnegozio(p);  // its 503 is an error the console reports
      p.errori.length = 0;

      nuovacopia(copia);
      server = await servisito(copia, porta);
      await p.vai(indirizzo);
      await p.aspetta(`!document.getElementById('aggiorna').hidden`, 30);
      verifica(!/new build/.test(await p.valuta(`document.body.textContent`)),
               'a new build is offered as "Update", the old one still shown');
      const b = await p.centrodi('button', 'Update');
      // A press that misses the button (one pushed out of the window, say) reloads nothing.
      await p.ricaricata(() => p.clic(b.x, b.y)).catch(() => {
         throw new Error('"Update" pressed: no reload within 30 s');
      });
      await p.aspetta(`/new build/.test(document.body.textContent)`, 10);
      const dopo = await negozi(p);
      verifica(dopo.length === 1 && dopo[0] !== primi[0] && /nuovo$/.test(dopo[0]),
               '"Update" takes the new build and its store replaces the old', `${primi} → ${dopo}`);
      v.senzaerrori(p);
   } finally {
      await browser.chiudi();
      chiudiserver(server.server);
      fs.rmSync(copia, {recursive: true, force: true});
   }
}

v.termina(prova());
