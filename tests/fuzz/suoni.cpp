// SPDX-License-Identifier: MIT
// Fuzzing target for sounds: the file check, Allegro's WAV loader from
// memory, and the cue played as the game plays it (full volume, centre, its
// own pitch, once), Allegro's mixer making every block of it.
#include <allegro.h>

#include <cstdlib>

#include "comune.h"
#include "memoria.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dati, size_t dimensione)
{
   SAMPLE *s = caricato(dati, dimensione, formatowav, suonodamemoria);
   if (!s)
      return 0;
   if (s->len == 0)
      std::abort();  // a sample without a frame
   play_sample(s, 255, 128, 1000, 0);
   // The blocks the sample lasts at the mixer's rate, and one more.
   static int16_t blocco[bloccomescolato * 2];
   const long blocchi = long(s->len) * 44100 / s->freq / bloccomescolato + 2;
   for (long i = 0; i < blocchi; i++)
      mescola(blocco);
   destroy_sample(s);
   return 0;
}
