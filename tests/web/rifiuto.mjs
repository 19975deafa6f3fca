// SPDX-License-Identifier: MIT
// node rifiuto.mjs EDITION SITE [SCREENSHOT]: the edition's page on a copy of
// the site whose ship's picture is damaged in the program's package, as a
// bad upload or a broken cache would leave it. SPACE starts the program,
// which refuses to start: the page shows the program's line and what to do
// in place of the game, offers "Play again", and reports no crash.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {Verifiche, dormi} from './attrezzi.mjs';

const [edizione, sito, foto] = process.argv.slice(2);
const v = new Verifiche(`${edizione} damaged`);
const verifica = v.verifica.bind(v);

// A copy of the site with the first bytes of player.bmp in the edition's
// package spoilt (the package's list in the program's script says where it
// is), and no gzip copy of the package to serve the good one instead.
function sitoguasto() {
   const copia = fs.mkdtempSync(path.join(os.tmpdir(), 'aerolla-rifiuto-'));
   fs.cpSync(sito, copia, {recursive: true});
   const copione = fs.readFileSync(path.join(copia, `${edizione}.js`), 'utf8');
   const voce = /"filename":"\/player\.bmp","start":(\d+)/.exec(copione);
   if (!voce) throw new Error(`${edizione}.js lists no /player.bmp`);
   const pacchetto = path.join(copia, `${edizione}.data`);
   const dati = fs.readFileSync(pacchetto);
   dati.write('XX', Number(voce[1]), 'latin1');
   fs.writeFileSync(pacchetto, dati);
   fs.rmSync(`${pacchetto}.gz`, {force: true});
   return copia;
}

async function prova(browser, indirizzo) {
   const p = await browser.apri(`${indirizzo}${edizione}.html`);
   await p.aspetta(`document.body.dataset.stato === 'pronto'`, 60);
   await p.premi('Space');
   await p.aspetta(`['finito', 'guasto'].includes(document.body.dataset.stato)`, 30);
   await dormi(200);
   const pagina = await p.valuta(`(() => {
      const avviso = document.getElementById('avviso').getBoundingClientRect();
      const tela = document.getElementById('canvas').getBoundingClientRect();
      return {stato: document.body.dataset.stato,
              testo: document.getElementById('messaggio').textContent,
              copre: avviso.left <= tela.left && avviso.top <= tela.top &&
                     avviso.right >= tela.right && avviso.bottom >= tela.bottom,
              ancora: getComputedStyle(document.getElementById('ancora')).display !== 'none'};
   })()`);
   verifica(pagina.stato === 'finito', 'the program ends, refused, not crashed', pagina.stato);
   verifica(/^The game could not start: .*player\.bmp/.test(pagina.testo),
            'the page shows the program\'s line, naming the file', pagina.testo);
   verifica(/reload the page/.test(pagina.testo), 'and says what to do', pagina.testo);
   verifica(pagina.copre, 'in place of the game: the notice covers the canvas');
   verifica(pagina.ancora, '"Play again" is offered');
   if (foto) {
      fs.writeFileSync(foto, await p.foto());
   }
}

const copia = sitoguasto();
process.on('exit', () => fs.rmSync(copia, {recursive: true, force: true}));
v.esegui(copia, prova);
