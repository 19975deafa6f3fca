// SPDX-License-Identifier: MIT
// The game's sound through an AudioWorklet, one file in two places. In the
// audio worklet it is the processor: it plays, on the audio thread, the
// blocks Allegro's mixer made, in order, and each time one is done asks for
// another, telling how loud that one was; out of blocks it plays silence.
// In the page it is Aerollasuono, which opens the audio for the program's
// sound driver and answers each request with a block from the mixer: the
// main thread only mixes, a few blocks ahead, and a busy page delays no
// sound already mixed. Browsers keep audio suspended until the player has
// pressed a key or clicked; the first such gesture resumes it. While the
// page is hidden the game waits for the display, which a hidden page does
// not refresh; the sound is suspended with it and resumes when the page
// shows again, from the block where it stopped.
'use strict';

if (typeof registerProcessor === 'function') {
   registerProcessor('aerolla', class extends AudioWorkletProcessor {
      constructor() {
         super();
         this.coda = [];  // interleaved stereo blocks of 16-bit samples
         this.letti = 0;  // samples of the first block played
         this.picco = 0;
         this.port.onmessage = (e) => this.coda.push(e.data);
      }

      process(ingressi, [[sinistra, destra]]) {
         for (let i = 0; i < sinistra.length; i++) {
            const b = this.coda[0];
            if (!b) {
               sinistra[i] = destra[i] = 0;
               continue;
            }
            sinistra[i] = b[this.letti] / 32768;
            destra[i] = b[this.letti + 1] / 32768;
            this.picco = Math.max(this.picco, Math.abs(sinistra[i]), Math.abs(destra[i]));
            if ((this.letti += 2) < b.length) continue;
            this.coda.shift();
            this.letti = 0;
            this.port.postMessage(this.picco);
            this.picco = 0;
         }
         return true;
      }
   });
} else {
   window.Aerollasuono = {
      // Opens the audio for `modulo` (the program), whose `mescola()` gives
      // the next block; Module.audio then tells the context, each played
      // block's peak and how many were played. Returns the context's sample
      // rate, or 0 where the browser has no audio worklets.
      apri(modulo, mescola) {
         if (!window.AudioContext || !window.AudioWorkletNode) return 0;
         const contesto = new AudioContext();
         const audio = {contesto, picco: 0, blocchi: 0, anticipo: 3, fermata: false, chiusa: false};
         const manda = () => {
            const b = mescola();
            audio.nodo.port.postMessage(b, [b.buffer]);
         };
         contesto.audioWorklet.addModule('suono.js').then(() => {
            if (audio.chiusa) return;
            audio.nodo = new AudioWorkletNode(contesto, 'aerolla', {numberOfInputs: 0, outputChannelCount: [2]});
            audio.nodo.port.onmessage = (e) => {
               audio.picco = e.data;
               audio.blocchi++;
               if (!audio.chiusa) manda();
            };
            audio.nodo.connect(contesto.destination);
            for (let i = 0; i < audio.anticipo; i++) manda();
         }, (e) => console.error(`The sound could not start: ${e.message}`));
         audio.riprendi = () => contesto.state === 'suspended' && !document.hidden && contesto.resume();
         audio.visibile = () => {
            if (document.hidden && contesto.state === 'running') {
               audio.fermata = true;
               contesto.suspend();
            } else if (!document.hidden && audio.fermata) {
               audio.fermata = false;
               contesto.resume();
            }
         };
         window.addEventListener('keydown', audio.riprendi, true);
         window.addEventListener('pointerdown', audio.riprendi, true);
         document.addEventListener('visibilitychange', audio.visibile);
         modulo.audio = audio;
         return contesto.sampleRate;
      },

      // Lets the program's sound go with it.
      chiudi(modulo) {
         const audio = modulo.audio;
         if (!audio) return;
         audio.chiusa = true;
         window.removeEventListener('keydown', audio.riprendi, true);
         window.removeEventListener('pointerdown', audio.riprendi, true);
         document.removeEventListener('visibilitychange', audio.visibile);
         if (audio.nodo) audio.nodo.disconnect();
         audio.contesto.close();
      },
   };
}
