// SPDX-License-Identifier: MIT
// node sito.mjs PROGRAMS EDITIONS-TOOL SITE: writes the static site: one page
// per edition (its program's .js, .wasm and .data beside it), an index page
// linking them, the web app's manifest and icons (PROGRAMS has the icons
// too), the service worker that keeps the site for offline play, and a gzip
// copy of every file for servers that send files compressed. Prints each
// file's size raw and compressed.
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import {execFileSync} from 'node:child_process';

const pagina = path.join(path.dirname(new URL(import.meta.url).pathname), 'pagina');

// The edition as the tool describes it: {nome, larghezza, ...}.
function descrizione(strumento, nome) {
   const campi = {};
   for (const riga of execFileSync(strumento, [nome], {encoding: 'utf8'}).split('\n')) {
      const uguale = riga.indexOf('=');
      if (uguale > 0) campi[riga.slice(0, uguale)] = riga.slice(uguale + 1);
   }
   return campi;
}

// What the index says of an edition, from what it has.
function riassunto(e) {
   const parti = [`${e.larghezza}×${e.altezza}`];
   parti.push(e.fondale === 'cielo' ? 'a sky behind scrolling mountains' : 'one scrolling landscape');
   if (e.suoni === '1') parti.push('music and sound');
   parti.push(e.partita === '1' ? 'score, lives and the title screen' : 'just you and the raider');
   return parti.join(', ');
}

// The template with each {{name}} replaced by its value.
function riempi(modello, valori) {
   return modello.replace(/\{\{(\w+)\}\}/g, (_, nome) => valori[nome]);
}

const colore = '#101820';  // the pages' background, and the app's
const icone = ['icona-192.png', 'icona-512.png', 'icona-maschera.png', 'favicon.ico'];

// What an installed app is called, looks like and opens.
const manifesto = {
   name: 'Aerolla', short_name: 'Aerolla',
   description: "A small horizontally scrolling shoot-'em-up: fly your jet and shoot down the raider.",
   start_url: './', scope: './', display: 'fullscreen', orientation: 'landscape',
   theme_color: colore, background_color: colore,
   icons: [{src: 'icona-192.png', sizes: '192x192', type: 'image/png', purpose: 'any'},
           {src: 'icona-512.png', sizes: '512x512', type: 'image/png', purpose: 'any'},
           {src: 'icona-maschera.png', sizes: '512x512', type: 'image/png', purpose: 'maskable'}],
};

// The lines every page's head has: the manifest, the icons, the colour.
const testata = [
   '<link rel="manifest" href="aerolla.webmanifest">',
   '<link rel="icon" href="favicon.ico" sizes="any">',
   '<link rel="icon" href="icona-192.png" type="image/png" sizes="192x192">',
   '<link rel="apple-touch-icon" href="icona-192.png">',
   `<meta name="theme-color" content="${colore}">`,
].join('\n');

// Pages, programs, the index and the app's files, the service worker last
// (it lists the others), then the compressed copies.
function principale([programmi, strumento, sito]) {
   fs.mkdirSync(sito, {recursive: true});
   const nomi = execFileSync(strumento, {encoding: 'utf8'}).split('\n').filter(Boolean);
   const modello = fs.readFileSync(path.join(pagina, 'edizione.html'), 'utf8');
   const voci = [], scritti = ['index.html'];
   for (const nome of nomi) {
      const e = descrizione(strumento, nome);
      const byte = fs.statSync(path.join(programmi, `${nome}.data`)).size;
      fs.writeFileSync(path.join(sito, `${nome}.html`), riempi(modello, {...e, testata, byte}));
      for (const tipo of ['js', 'wasm', 'data'])
         fs.copyFileSync(path.join(programmi, `${nome}.${tipo}`), path.join(sito, `${nome}.${tipo}`));
      scritti.push(...['html', 'js', 'wasm', 'data'].map((tipo) => `${nome}.${tipo}`));
      voci.push(`<li><a href="${nome}.html">${nome}</a>: ${riassunto(e)}</li>`);
   }
   fs.writeFileSync(path.join(sito, 'index.html'),
                    riempi(fs.readFileSync(path.join(pagina, 'index.html'), 'utf8'),
                           {edizioni: voci.join('\n'), testata}));
   for (const file of ['pagina.js', 'pagina.css', 'tocco.js', 'pad.js', 'suono.js', 'aggiorna.js'])
      fs.copyFileSync(path.join(pagina, file), path.join(sito, file));
   for (const file of icone) fs.copyFileSync(path.join(programmi, file), path.join(sito, file));
   fs.writeFileSync(path.join(sito, 'aerolla.webmanifest'), JSON.stringify(manifesto, null, 1) + '\n');
   scritti.push('pagina.js', 'pagina.css', 'tocco.js', 'pad.js', 'suono.js', 'aggiorna.js', ...icone, 'aerolla.webmanifest');
   servizio(sito, scritti);
   comprimi(sito);
}

// The service worker, named after what the files hold: any change to any
// of them makes a new worker, which is how browsers learn of a new build.
function servizio(sito, file) {
   const impronta = crypto.createHash('sha256');
   for (const f of file.sort()) impronta.update(f + '\0').update(fs.readFileSync(path.join(sito, f)));
   const versione = impronta.digest('hex').slice(0, 16);
   const modello = fs.readFileSync(path.join(pagina, 'servizio.js'), 'utf8');
   fs.writeFileSync(path.join(sito, 'servizio.js'),
                    riempi(modello, {versione, file: JSON.stringify(['./', ...file])}));
   console.log(`service worker for build ${versione}, ${file.length + 1} files`);
}

// A .gz beside every file, and the sizes of both.
function comprimi(sito) {
   let grezzi = 0, compressi = 0;
   for (const file of fs.readdirSync(sito).filter((f) => !f.endsWith('.gz')).sort()) {
      const dati = fs.readFileSync(path.join(sito, file));
      const gz = zlib.gzipSync(dati, {level: 9});
      fs.writeFileSync(path.join(sito, file + '.gz'), gz);
      grezzi += dati.length;
      compressi += gz.length;
      console.log(`${file.padEnd(20)} ${String(dati.length).padStart(9)} ${String(gz.length).padStart(9)} gz`);
   }
   console.log(`${'total'.padEnd(20)} ${String(grezzi).padStart(9)} ${String(compressi).padStart(9)} gz`);
}

principale(process.argv.slice(2));
