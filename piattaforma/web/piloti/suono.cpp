// SPDX-License-Identifier: MIT
// Digital sound through Web Audio: the page's audio worklet
// (pagina/suono.js) asks for each block of sound when it has played one,
// and Allegro's own mixer makes it, as a sound card's interrupt would ask.
#include "web.h"

#include <emscripten.h>

#include <cstdint>
#include <cstdlib>

#include "mescolatore.h"

static const int campioni = 1024;  // frames per block, about 21 ms at 48 kHz
static int16_t *blocco;

// Mixes one stereo block for the browser; its address is the JS side's.
extern "C" EMSCRIPTEN_KEEPALIVE int16_t *mescolaaudio()
{
   _mix_some_samples(uintptr_t(blocco), 0, TRUE);
   return blocco;
}

// Opens the page's audio, which takes a copy of each block the mixer makes.
// Returns the context's sample rate, or 0 where the browser has no audio.
// clang-format off
EM_JS(int, apriaudio, (int campioni), {
   if (typeof Aerollasuono === 'undefined')
      return 0;
   return Aerollasuono.apri(Module, function() {
      var da = _mescolaaudio() >> 1;
      return HEAP16.slice(da, da + 2 * campioni);
   });
});

// Lets the page's sound go with the program.
EM_JS(void, chiudiaudio, (), { Aerollasuono.chiudi(Module); });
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
