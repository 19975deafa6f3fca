// SPDX-License-Identifier: MIT
// node paragona.mjs EDITION LINUX-REPLAY WEB-REPLAY ASSETS [ROUNDS [FRAMES]]:
// how long the web replay (under Node.js) and the Linux replay take to
// compose the same drawn frames, side by side in one run. Each round runs
// both by turns, once with FRAMES frames of play (default 1500) and once with
// none, so that start-up (loading the pictures, compiling the wasm) drops out
// of the difference. Prints every round and the medians, and checks that the
// traces are the same lines. WEB-REPLAY may name several builds, joined by
// commas, to weigh one against another in the same run.
import {spawnSync} from 'node:child_process';
import path from 'node:path';

const [edizione, linux, web, dati, giri = '5', quanti = '1500'] = process.argv.slice(2);
const cartella = path.resolve(dati, edizione);
// The title's look, then the ship flying right and firing: every frame drawn.
const corto = '-\nS\n';
const lungo = corto + 'RS\n'.repeat(Number(quanti));

// Milliseconds of processor time (user and system, every thread) that one
// replay of `copione` took, and what it printed. Processor time, not the
// clock: the machine is shared, and a busy neighbour stretches the clock.
// The shell's `times` reports its children's.
function cronometra(comando, copione) {
   const r = spawnSync('/bin/sh', ['-c', '"$@" >&3 2>&1; s=$?; times >&2; exit $s', 'sh',
                                   ...comando, edizione],
                       {cwd: cartella, input: copione, encoding: 'utf8', maxBuffer: 1 << 28,
                        stdio: ['pipe', 'pipe', 'pipe', 'pipe']});
   if (r.status !== 0) throw new Error(`${comando.join(' ')}: exit ${r.status}\n${r.stderr}`);
   const [utente, sistema] = r.stderr.trim().split('\n').at(-1).split(/\s+/).map(secondi);
   return {ms: (utente + sistema) * 1000, righe: r.output[3]};
}

// A duration as `times` prints it, 1m2.345s, in seconds.
function secondi(testo) {
   const [, m, s] = /(\d+)m([\d.]+)s/.exec(testo);
   return Number(m) * 60 + Number(s);
}

const mediana = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];
const comandi = {linux: [path.resolve(linux)]};
const webs = web.split(',');
for (const w of webs) comandi[webs.length > 1 ? w : 'web'] = [process.execPath, path.resolve(w)];
const tempi = Object.fromEntries(Object.keys(comandi).map((n) => [n, []]));
const tracce = {};
for (let giro = 1; giro <= Number(giri); giro++) {
   const riga = [];
   for (const [nome, comando] of Object.entries(comandi)) {
      const pieno = cronometra(comando, lungo), vuoto = cronometra(comando, corto);
      tempi[nome].push(pieno.ms - vuoto.ms);
      tracce[nome] = pieno.righe;
      riga.push(`${nome} ${(pieno.ms - vuoto.ms).toFixed(0)} ms (start-up ${vuoto.ms.toFixed(0)} ms)`);
   }
   console.log(`round ${giro}: ${riga.join(', ')}`);
}
const l = mediana(tempi.linux);
for (const nome of Object.keys(comandi).slice(1)) {
   const w = mediana(tempi[nome]);
   console.log(`${edizione}, ${quanti} drawn frames: linux ${l.toFixed(0)} ms, ${nome} ${w.toFixed(0)} ms, ` +
               `web/native ${(w / l).toFixed(2)} (medians of ${giri})`);
}
const diverse = Object.keys(comandi).filter((n) => tracce[n] !== tracce.linux);
if (diverse.length) {
   console.log(`traces differ from Linux's: ${diverse.join(', ')}`);
   process.exit(1);
}
