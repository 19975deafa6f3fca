// SPDX-License-Identifier: MIT
// node tracce.mjs EDITION LINUX-REPLAY WEB-REPLAY ASSETS SOAK: the browser
// build's replay, under Node.js, plays the same key scripts as the Linux
// replay and must print the same lines: the golden scripts of the trace tests
// and some seeded random play (aerolla-soak --script), in the edition's Linux
// asset folder.
import {spawnSync} from 'node:child_process';
import path from 'node:path';
import {fine, male, ok} from './verifiche.mjs';

const [edizione, ...percorsi] = process.argv.slice(2);
const [linux, web, dati, soak] = percorsi.map((p) => path.resolve(p));

const ripeti = (tasti, n) => `${tasti}\n`.repeat(n);
const dopoiltitolo = (resto) => '-\nS\n' + resto;

// Random keys from a fixed seed, as the soak writes them: any of the arrows
// and SPACE, held for a few frames at a time, and now and then ESC, which
// ends the run.
function casuale(seme, righe) {
   const r = spawnSync(soak, ['--script', String(seme), String(righe), '--esc'], {encoding: 'utf8'});
   if (r.status !== 0) throw new Error(`${soak} --script: ${r.stderr || r.error}`);
   return r.stdout;
}

const copioni = {
   'enemy path': dopoiltitolo(ripeti('-', 543)),
   'missile held': dopoiltitolo(ripeti('S', 100) + '-\n'),
   'contact and game over': dopoiltitolo(ripeti('R', 2600)),
   'title ignores ESC': '-\n-\nE\nRS\n-\nE\n',
   'SPACE from the start': 'S\nS\n',
   'ESC ends': 'S\n-\nE\n',
   // The first plays its whole script; ESC ends the second at line 1762.
   'random 1': casuale(20240611, 2500),
   'random 2': casuale(9, 2500),
};

// Long games are played without pixels on both sides (the page tests compare
// pixels): the same trace in a fraction of the time.
function gioca(comando, copione) {
   const opzioni = copione.length > 4000 ? ['--no-pixels'] : [];
   const r = spawnSync(comando[0], [...comando.slice(1), edizione, ...opzioni],
                       {cwd: path.join(dati, edizione), input: copione, encoding: 'utf8', maxBuffer: 1 << 28});
   if (r.error) throw r.error;
   return {stato: r.status, righe: r.stdout.split('\n'), errori: r.stderr};
}

for (const [nome, copione] of Object.entries(copioni)) {
   const attesa = gioca([linux], copione), avuta = gioca(['node', web], copione);
   const diversa = attesa.righe.findIndex((riga, i) => riga !== avuta.righe[i]);
   if (attesa.stato !== avuta.stato || diversa >= 0 || attesa.righe.length !== avuta.righe.length) {
      let perche = `exit ${avuta.stato}, Linux ${attesa.stato}`;
      if (diversa >= 0)
         perche += `; line ${diversa + 1}, Linux "${attesa.righe[diversa]}", web "${avuta.righe[diversa]}"`;
      male(`${edizione}, ${nome}: the web replay prints the Linux replay's lines`, perche);
      if (avuta.errori) console.log(avuta.errori.slice(0, 2000));
   } else {
      ok(`${edizione}, ${nome}: ${attesa.righe.length - 1} lines alike`);
   }
}
process.exit(fine());
