// SPDX-License-Identifier: MIT
#include "comune.h"

#include <cstdio>
#include <cstdlib>

// Allegro with a system, a hand-ticked timer, sound through its mixer and
// MIDI through DIGMID on the game's patch set, 32-bit colours laid out as on
// a display.
static void preparaallegro()
{
   if (install_allegro(SYSTEM_AUTODETECT, &errno, atexit) != 0 || install_timer() != 0)
      std::abort();
   char configurazione[1200];
   const int n = std::snprintf(configurazione, sizeof configurazione, "[sound]\npatches = %s\n",
                               AEROLLA_STRUMENTI);
   override_config_data(configurazione, n);
   if (install_sound(DIGI_AUTODETECT, MIDI_AUTODETECT, nullptr) != 0) {
      std::fprintf(stderr, "no sound: %s\n", allegro_error);
      std::abort();
   }
   set_color_depth(32);
   // The colour layout of a 32-bit X display, as the game's pictures have.
   _rgb_r_shift_32 = 16;
   _rgb_g_shift_32 = 8;
   _rgb_b_shift_32 = 0;
   _rgb_a_shift_32 = 24;
}

// libFuzzer calls this once, before the first input.
extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
   preparaallegro();
   return 0;
}
