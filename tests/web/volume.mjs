// SPDX-License-Identifier: MIT
// node volume.mjs EDITION SITE [VOLUME.png PHONE.png]: the player's sound in
// a browser, heard in the page's audio (the loudest sample of each
// block it plays, Module.audio.picco). At the title, where only the tune
// plays: minus four times takes the volume from 8 to 4, shown over the
// picture for a moment, and the tune is measurably quieter; M mutes (the
// page plays zeros), "MUTO" shown, and unmutes, its step shown, the mute
// button likewise; at the lowest step M still says what it did; = and the
// keypad's plus step up, the keypad's minus down; Ctrl or Cmd with them
// steps nothing (the zoom); the volume stops at 0 and at 8. In play M
// silences the game too. On a phone the mute button in
// the bar does the same.
import fs from 'node:fs';
import {Verifiche, ascolta, dormi, puo} from './attrezzi.mjs';

const [edizione, sito, fotovolume, fototelefono] = process.argv.slice(2);
const v = new Verifiche(`${edizione} sound`);
const verifica = v.verifica.bind(v);

const scritta = `(document.getElementById('sopra').hidden ? '' : document.getElementById('sopra').textContent)`;
const premuto = `document.getElementById('muto').ariaPressed`;
const foto = (p) => p.foto();

// The loudest sample the page played over `ms` (two seconds: more than a
// bar of the tune).
async function livello(p, ms = 2000) {
   return (await ascolta(p, ms)).picco;
}

// Presses each key in turn and waits for the line the last one brings.
async function premi(p, tasti, attesa) {
   for (const t of tasti) await p.premi(t);
   const vista = await p.aspetta(`${scritta} === '${attesa}'`, 10).then(() => true, () => false);
   verifica(vista, `${tasti.join(', ')}: "${attesa}" over the picture`, await p.valuta(scritta));
}

// Ctrl or Cmd (the Mac's) with − or + is the browser's zoom: no line shows,
// and the steps that follow count from where the volume stood.
async function zoom(p, tasti) {
   for (const [modificatore, tasto] of tasti) {
      await p.tasto('keyDown', modificatore);
      await p.premi(tasto);
      await p.tasto('keyUp', modificatore);
   }
   await dormi(400);  // each key wakes the title's look, which would show the line
   verifica((await p.valuta(scritta)) === '', `${tasti.map((t) => t.join('+')).join(', ')}: the zoom, no volume over the picture`,
            await p.valuta(scritta));
}

async function tastiera(browser, indirizzo) {
   const p = await browser.apri(`${indirizzo}${edizione}.html`);
   await p.aspetta(`document.body.dataset.stato === 'pronto'`, 60);
   await p.premi('Space');
   await p.aspetta(`Module.titolo === true && Module.audio.contesto.state === 'running'`, 60);
   const pieno = await livello(p);
   await zoom(p, [['MetaLeft', 'Minus'], ['ControlLeft', 'Minus'], ['MetaLeft', 'NumpadSubtract']]);
   await premi(p, ['Minus', 'Minus', 'Minus', 'Minus'], 'VOLUME 4');
   if (fotovolume) fs.writeFileSync(fotovolume, await foto(p));
   const meta = await livello(p);
   verifica(pieno > 0.05 && meta < 0.6 * pieno, 'minus turns the sound down', `peak ${pieno.toFixed(3)} at 8, ${meta.toFixed(3)} at 4`);
   const andata = await p.aspetta(`${scritta} === ''`, 10).then(() => true, () => false);
   verifica(andata, 'the volume is shown for a moment, then the picture is clear');
   await premi(p, ['KeyM'], 'MUTO');
   const muto = await livello(p);
   verifica(muto === 0 && (await p.valuta(premuto)) === 'true', 'M mutes: the page plays silence, the mute button shows it',
            `peak ${muto.toFixed(3)}`);
   await premi(p, ['KeyM'], 'VOLUME 4');
   verifica((await livello(p)) > 0.3 * meta, 'M again unmutes, at the volume it had');
   const b = await p.centrodi('button', 'Mute');
   await p.clic(b.x, b.y);
   await p.aspetta(`${scritta} === 'MUTO'`, 10).then(() => {}, () => {});
   const bottone = await livello(p);
   verifica(bottone === 0 && (await p.valuta(`document.activeElement === Module.canvas`)),
            'the mute button mutes, and the keys go on to the game', `peak ${bottone.toFixed(3)}`);
   await p.clic(b.x, b.y);
   await p.aspetta(`${scritta} === 'VOLUME 4'`, 10).then(() => {}, () => {});
   verifica((await livello(p)) > 0.3 * meta && (await p.valuta(premuto)) === 'false', 'the mute button again unmutes');
   await zoom(p, [['MetaLeft', 'Equal'], ['ControlLeft', 'NumpadAdd']]);
   await premi(p, ['Equal', 'NumpadAdd'], 'VOLUME 6');
   await premi(p, ['NumpadSubtract'], 'VOLUME 5');
   await premi(p, Array(6).fill('Minus'), 'VOLUME 0');
   verifica((await livello(p, 1000)) === 0, 'at 0 the page plays silence');
   await premi(p, ['KeyM'], 'MUTO');
   await premi(p, ['KeyM'], 'VOLUME 0');
   await premi(p, Array(9).fill('Equal'), 'VOLUME 8');
   verifica((await livello(p)) > 0.5 * pieno, 'at 8 the sound is as loud as at the start');
   await p.premi('Space');
   await p.aspetta(`Module.titolo === false`, 30);
   await premi(p, ['KeyM'], 'MUTO');
   const gioco = await livello(p);
   verifica(gioco === 0, 'in play M silences the game', `peak ${gioco.toFixed(3)}`);
   v.senzaerrori(p);
   await p.chiudi();
}

async function telefono(browser, indirizzo) {
   const p = await browser.apri(`${indirizzo}${edizione}.html`, true);
   await p.aspetta(`document.body.dataset.stato === 'pronto'`, 60);
   const tap = async ({x, y}) => {
      await p.tocca('touchStart', [{x, y, id: 1}]);
      await dormi(60);
      await p.tocca('touchEnd', []);
   };
   await tap({x: 422, y: 195});
   await p.aspetta(`Module.titolo === true && Module.audio.contesto.state === 'running'`, 60);
   const pieno = await livello(p);
   await tap(await p.centrodi('button', 'Mute'));
   const vista = await p.aspetta(`${scritta} === 'MUTO'`, 10).then(() => true, () => false);
   if (fototelefono) fs.writeFileSync(fototelefono, await foto(p));
   const muto = await livello(p);
   verifica(vista && pieno > 0.05 && muto === 0, 'on a phone a tap on the mute button mutes',
            `peak ${pieno.toFixed(3)}, then ${muto.toFixed(3)}`);
   v.senzaerrori(p);
}

v.esegui(sito, async (browser, indirizzo) => {
   await tastiera(browser, indirizzo);
   if (puo.tocco) await telefono(browser, indirizzo);
   else v.senza('the mute button on a phone');
});
