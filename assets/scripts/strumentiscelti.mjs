// SPDX-License-Identifier: MIT
// node strumentiscelti.mjs ORIGIN DEST: the MIDI patches the tune plays,
// and no others (the whole set is 33 MB; the tune needs a few), for the
// builds that ship the game's files themselves: the page and the Windows tree.
//
// ORIGIN is an edition's Linux asset folder. When it has a tune and a
// strumenti/ folder (Allegro's index of Debian's freepats, strumenti.sh),
// the tune is read for the programs and drum notes Allegro will ask for;
// those patches are copied, as real files, into DEST/strumenti/ with an
// index in the form Allegro's DIGMID reads: programs counted from 1, the
// drums in a multipatch block from 129. A sound the tune plays that the set
// lacks stops the build. Without a tune there is nothing to do.
import fs from 'node:fs';
import path from 'node:path';

// The programs and drum notes a Standard MIDI File plays: the program each
// channel is set to whenever it strikes a note, and the notes struck on
// channel 10. (Allegro also asks for the piano, program 0, whether or not
// anything plays it; a tune that never does needs no piano.)
export function suonidelbrano(dati) {
   const programmi = new Set(), percussioni = new Set();
   const scelti = new Array(16).fill(0);  // each channel's program, shared by all tracks
   let pos = 8 + dati.readUInt32BE(4);
   while (pos + 8 <= dati.length) {
      const fine = pos + 8 + dati.readUInt32BE(pos + 4);
      if (dati.toString('latin1', pos, pos + 4) === 'MTrk')
         leggitraccia(dati, pos + 8, Math.min(fine, dati.length), programmi, percussioni, scelti);
      pos = fine;
   }
   const ordine = (a, b) => a - b;
   return {programmi: [...programmi].sort(ordine), percussioni: [...percussioni].sort(ordine)};
}

// A variable-length number at `pos`: [value, next position].
function numero(dati, pos) {
   let v = 0, b;
   do {
      b = dati[pos++];
      v = (v << 7) | (b & 0x7f);
   } while (b & 0x80);
   return [v, pos];
}

// One track's notes, with the program each channel plays them with.
function leggitraccia(dati, pos, fine, programmi, percussioni, scelti) {
   let corrente = 0;
   while (pos < fine) {
      pos = numero(dati, pos)[1];
      let stato = dati[pos];
      if (stato & 0x80) pos++;
      else stato = corrente;  // running status
      if (stato === 0xff) {
         const [lunghezza, dopo] = numero(dati, pos + 1);
         pos = dopo + lunghezza;
         continue;
      }
      if (stato === 0xf0 || stato === 0xf7) {
         const [lunghezza, dopo] = numero(dati, pos);
         pos = dopo + lunghezza;
         continue;
      }
      corrente = stato;
      const tipo = stato & 0xf0, canale = stato & 0x0f;
      if (tipo === 0xc0) scelti[canale] = dati[pos];
      if (tipo === 0x90 && dati[pos + 1] > 0) {
         if (canale === 9) percussioni.add(dati[pos]);
         else programmi.add(scelti[canale]);
      }
      pos += tipo === 0xc0 || tipo === 0xd0 ? 1 : 2;
   }
}

// The Linux index's patches, read as Allegro's DIGMID reads them: programs
// numbered from 1, then the drums by note between "129 begin_multipatch" and
// "end_multipatch". {toni: Map(program → file), percussioni: Map(note → file)}.
export function leggiindice(testo) {
   const toni = new Map(), percussioni = new Map();
   let batteria = false;
   for (const riga of testo.split('\n')) {
      const parole = riga.trim().split(/\s+/);
      if (parole[1] === 'begin_multipatch')
         batteria = true;
      else if (parole[0] === 'end_multipatch')
         batteria = false;
      else if (/^\d+$/.test(parole[0]) && parole[1])
         batteria ? percussioni.set(Number(parole[0]), parole[1])
                  : toni.set(Number(parole[0]) - 1, parole[1]);
   }
   return {toni, percussioni};
}

// Copies one patch the Linux index names (by its absolute path in freepats'
// folder, or relative to the index) into DEST's strumenti/, under its group
// folder (Tone_000/...); the name the page's index gives it.
function copia(origine, destinazione, file) {
   const nome = path.isAbsolute(file) ? path.join(path.basename(path.dirname(file)),
                                                   path.basename(file)) : file;
   fs.mkdirSync(path.dirname(path.join(destinazione, nome)), {recursive: true});
   fs.copyFileSync(fs.realpathSync(path.resolve(origine, file)), path.join(destinazione, nome));
   return nome;
}

// The index and the patches for one edition's folder.
function principale([origine, destinazione]) {
   const brani = fs.readdirSync(origine).filter((f) => f.endsWith('.mid'));
   const indice = path.join(origine, 'strumenti', 'default.cfg');
   if (brani.length === 0 || !fs.existsSync(indice))
      return;
   const set = leggiindice(fs.readFileSync(indice, 'latin1'));
   const righe = ['# The patches the tune plays, numbered as Allegro\'s DIGMID reads them'];
   const mancanti = [];
   const usati = brani.map((b) => suonidelbrano(fs.readFileSync(path.join(origine, b))));
   const programmi = [...new Set(usati.flatMap((u) => u.programmi))];
   const percussioni = [...new Set(usati.flatMap((u) => u.percussioni))];
   const strumenti = path.join(destinazione, 'strumenti');
   for (const p of programmi) {
      const file = set.toni.get(p);
      if (!file) mancanti.push(`program ${p}`);
      else righe.push(`${p + 1} ${copia(path.dirname(indice), strumenti, file)}`);
   }
   righe.push('129 begin_multipatch');
   for (const n of percussioni) {
      const file = set.percussioni.get(n);
      if (!file) mancanti.push(`drum note ${n}`);
      else righe.push(`${n} ${copia(path.dirname(indice), strumenti, file)}`);
   }
   righe.push('end_multipatch');
   if (mancanti.length) {
      console.error(`strumentiscelti.mjs: the tune plays ${mancanti.join(', ')}, not in ${indice}`);
      process.exit(1);
   }
   fs.writeFileSync(path.join(strumenti, 'default.cfg'), righe.join('\n') + '\n');
   console.log(`strumentiscelti.mjs: programs ${programmi.join(' ')}; drum notes ${percussioni.join(' ')}`);
}

if (import.meta.url === `file://${process.argv[1]}`)
   principale(process.argv.slice(2));
