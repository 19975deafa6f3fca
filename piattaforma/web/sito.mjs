// SPDX-License-Identifier: MIT
// node sito.mjs PROGRAMS EDITIONS-TOOL SITE: writes the static site: one page
// per edition (its program's .js, .wasm and .data beside it), an index page
// linking them, and a gzip copy of every file for servers that send files
// compressed. Prints each file's size raw and compressed.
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

// Pages, programs and the index, then their compressed copies.
function principale([programmi, strumento, sito]) {
   fs.mkdirSync(sito, {recursive: true});
   const nomi = execFileSync(strumento, {encoding: 'utf8'}).split('\n').filter(Boolean);
   const modello = fs.readFileSync(path.join(pagina, 'edizione.html'), 'utf8');
   const voci = [];
   for (const nome of nomi) {
      const e = descrizione(strumento, nome);
      fs.writeFileSync(path.join(sito, `${nome}.html`), riempi(modello, e));
      for (const tipo of ['js', 'wasm', 'data'])
         fs.copyFileSync(path.join(programmi, `${nome}.${tipo}`), path.join(sito, `${nome}.${tipo}`));
      voci.push(`<li><a href="${nome}.html">${nome}</a>: ${riassunto(e)}</li>`);
   }
   fs.writeFileSync(path.join(sito, 'index.html'),
                    riempi(fs.readFileSync(path.join(pagina, 'index.html'), 'utf8'), {edizioni: voci.join('\n')}));
   for (const file of ['pagina.js', 'pagina.css'])
      fs.copyFileSync(path.join(pagina, file), path.join(sito, file));
   comprimi(sito);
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
