// SPDX-License-Identifier: MIT
// Fuzzing target for the tune: the file check, Allegro's MIDI loader from
// memory, then the tune played as the game plays it (looping), DIGMID
// loading its instruments, the player walking it from start to end on a
// timer ticked here, and the mixer sounding DIGMID's voices on the way.
#include <allegro.h>
#include <allegro/internal/aintern.h>

#include <cstdlib>

#include "comune.h"
#include "memoria.h"

// A quarter of a second a tick, for ten minutes of tune at most; a tune
// that traps the player within one tick shows as the fuzzer's time-out.
static const int passo = 250, battiti = 2400;

static int tracce, finite;  // the tune's tracks, and those played to their end

// The player tells of every meta event it plays, end of track included.
static void meta(int tipo, const unsigned char *, int)
{
   finite += tipo == 0x2f;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dati, size_t dimensione)
{
   MIDI *m = caricato(dati, dimensione, formatomidi, musicadamemoria);
   if (!m)
      return 0;
   tracce = finite = 0;
   for (const auto &t : m->track)
      tracce += t.data != nullptr;
   midi_meta_callback = meta;
   if (play_midi(m, TRUE) != 0)
      std::abort();
   static int16_t blocco[bloccomescolato * 2];
   // Until every track has played to its end, the tune about to start again.
   for (int i = 0; i < battiti && finite < tracce; i++) {
      _handle_timer_tick(MSEC_TO_TIMER(passo));
      mescola(blocco);
   }
   stop_midi();
   destroy_midi(m);
   return 0;
}
