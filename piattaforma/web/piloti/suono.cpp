// SPDX-License-Identifier: MIT
// Digital sound through Web Audio: the browser asks for each block of sound
// when it needs it, and Allegro's own mixer makes it, as a sound card's
// interrupt would ask. Browsers keep audio suspended until the player has
// pressed a key or clicked; the first such gesture resumes it. While the
// page is hidden the game waits for the display, which a hidden page does
// not refresh; the sound is suspended with it and resumes when the page
// shows again.
#include "web.h"

#include <emscripten.h>

#include <cstdint>
#include <cstdlib>

#include "mescolatore.h"

static const int campioni = 2048;  // frames per block, about 43 ms at 48 kHz
static int16_t *blocco;

// Mixes one stereo block for the browser; its address is the JS side's.
extern "C" EMSCRIPTEN_KEEPALIVE int16_t *mescolaaudio()
{
   _mix_some_samples(uintptr_t(blocco), 0, TRUE);
   return blocco;
}

// Opens the audio context and a processor that pulls blocks from the mixer.
// Returns the context's sample rate, or 0 where the browser has no audio.
// clang-format off
EM_JS(int, apriaudio, (int campioni), {
   var Contesto = window.AudioContext || window.webkitAudioContext;
   if (!Contesto)
      return 0;
   var contesto = new Contesto();
   var nodo = contesto.createScriptProcessor(campioni, 0, 2);
   var audio = {contesto : contesto, nodo : nodo, picco : 0, blocchi : 0, fermata : false};
   nodo.onaudioprocess = function(e) {
      var sinistra = e.outputBuffer.getChannelData(0), destra = e.outputBuffer.getChannelData(1);
      var da = _mescolaaudio() >> 1, picco = 0;
      for (var i = 0; i < sinistra.length; i++) {
         sinistra[i] = HEAP16[da + 2 * i] / 32768;
         destra[i] = HEAP16[da + 2 * i + 1] / 32768;
         picco = Math.max(picco, Math.abs(sinistra[i]), Math.abs(destra[i]));
      }
      audio.picco = picco;
      audio.blocchi++;
   };
   nodo.connect(contesto.destination);
   audio.riprendi = function() {
      if (contesto.state !== 'running')
         contesto.resume();
   };
   audio.visibile = function() {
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
   Module['audio'] = audio;
   return contesto.sampleRate;
});
// clang-format on

// Lets the page's sound go with the program.
// clang-format off
EM_JS(void, chiudiaudio, (), {
   var audio = Module['audio'];
   if (!audio)
      return;
   window.removeEventListener('keydown', audio.riprendi, true);
   window.removeEventListener('pointerdown', audio.riprendi, true);
   document.removeEventListener('visibilitychange', audio.visibile);
   audio.nodo.disconnect();
   audio.contesto.close();
});
// clang-format on

// Web Audio is there wherever the page runs; apriaudio finds out for sure.
static int trova(int)
{
   return 1;
}

// Opens the audio context at its own rate and Allegro's mixer to match.
static int avvia(int, int voci)
{
   const int frequenza = apriaudio(campioni);
   if (frequenza <= 0) {
      ustrzcpy(allegro_error, ALLEGRO_ERROR_SIZE, "this browser has no Web Audio");
      return -1;
   }
   blocco = static_cast<int16_t *>(std::calloc(campioni * 2, sizeof(int16_t)));
   digi_web.voices = voci;
   if (_mixer_init(campioni * 2, frequenza, TRUE, TRUE, &digi_web.voices) != 0) {
      ustrzcpy(allegro_error, ALLEGRO_ERROR_SIZE, "cannot start Allegro's mixer");
      return -1;
   }
   return 0;
}

// Closes the context and the mixer; the voices went with Allegro's sound.
static void chiudi(int)
{
   chiudiaudio();
   _mixer_exit();
   std::free(blocco);
   blocco = nullptr;
}

// Frames per block, as a sound card's buffer size.
static int dimensione()
{
   return campioni;
}

// Every voice is Allegro's mixer's; only opening and closing are ours.
static DIGI_DRIVER suono()
{
   DIGI_DRIVER d = pilota<DIGI_DRIVER>(DIGI_WEB, "Web Audio");
   vocidelmescolatore(d);
   d.detect = trova;
   d.init = avvia;
   d.exit = chiudi;
   d.buffer_size = dimensione;
   return d;
}

extern "C" {
DIGI_DRIVER digi_web = suono();
}
