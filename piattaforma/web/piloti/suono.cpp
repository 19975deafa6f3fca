// SPDX-License-Identifier: MIT
// Digital sound through Web Audio: the page's audio worklet
// (pagina/suono.js) asks for each block of sound when it has played one,
// and Allegro's own mixer makes it, as a sound card's interrupt would ask.
#include <emscripten.h>

#include <cstdint>

#include "mescolatore.h"
#include "pilota.h"

// ponte.js: the page's audio opened (its sample rate, 0 for none) and closed.
extern "C" int apriaudio(int campioni);
extern "C" void chiudiaudio();
extern "C" DIGI_DRIVER digi_web;

static const int campioni = 1024;     // frames per block, about 21 ms at 48 kHz
static int16_t blocco[campioni * 2];  // one block, interleaved

// Mixes one stereo block for the browser; its address is the JS side's.
extern "C" EMSCRIPTEN_KEEPALIVE int16_t *mescolaaudio()
{
   _mix_some_samples(uintptr_t(blocco), 0, TRUE);
   return blocco;
}

// Opens the audio context at its own rate and Allegro's mixer to match.
static int avvia(int, int voci)
{
   const int frequenza = apriaudio(campioni);
   if (frequenza <= 0) {
      ustrzcpy(allegro_error, ALLEGRO_ERROR_SIZE, "this browser has no Web Audio");
      return -1;
   }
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
}

// Every voice is Allegro's mixer's; only opening and closing are ours. Web
// Audio is there wherever the page runs (apriaudio finds out for sure); the
// buffer, as a sound card's, is a block.
static DIGI_DRIVER suono()
{
   DIGI_DRIVER d = pilota<DIGI_DRIVER>(AL_ID('W', 'E', 'B', 'D'), "Web Audio");
   vocidelmescolatore(d);
   d.detect = [](int) { return 1; };
   d.init = avvia;
   d.exit = chiudi;
   d.buffer_size = [] { return campioni; };
   return d;
}

extern "C" {
DIGI_DRIVER digi_web = suono();
_DRIVER_INFO _digi_driver_list[] = {{digi_web.id, &digi_web, TRUE}, {0, nullptr, 0}};
}
