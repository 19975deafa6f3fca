// SPDX-License-Identifier: MIT
#include "scheda.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "mescolatore.h"
#include "pilota.h"

// The id must match the first entry of schede, the only card the null system will list.
static DIGI_DRIVER scheda = pilota<DIGI_DRIVER>(AL_ID('P', 'R', 'V', 'D'), "Mixed by the test");
// The list ends with a zero-id entry; TRUE lets autodetection pick this card.
static _DRIVER_INFO schede[] = {{AL_ID('P', 'R', 'V', 'D'), &scheda, TRUE}, {0, nullptr, 0}};
static _DRIVER_INFO nessunamidi[] = {{0, nullptr, 0}};

void preparascheda()
{
   vocidelmescolatore(scheda);
   scheda.detect = [](int) { return 1; };
   scheda.init = [](int, int voci) {
      scheda.voices = voci;
      // The mixer gets twice bloccoscheda samples, one stereo block of left and right values, and
      // writes into scheda.voices the count it grants.
      return _mixer_init(bloccoscheda * 2, frequenzascheda, TRUE, TRUE, &scheda.voices);
   };
   scheda.exit = [](int) { _mixer_exit(); };
   system_none.digi_drivers = [] { return schede; };
   system_none.midi_drivers = [] { return nessunamidi; };
   // The mixer locks its voices; here one thread plays and mixes them.
   system_none.create_mutex = [] { return static_cast<void *>(&scheda); };
   // create_mutex hands back the card itself, not a lock, so destroying, locking and unlocking
   // have nothing to do.
   system_none.destroy_mutex = system_none.lock_mutex = system_none.unlock_mutex = [](void *) {};
}

int piccoscheda()
{
   // The size matches the one given to _mixer_init: one stereo block of 16-bit values, mixed in
   // place.
   int16_t blocco[bloccoscheda * 2];
   _mix_some_samples(uintptr_t(blocco), 0, TRUE);
   int picco = 0;
   // Widened to int first, so -32768 gives 32768 without overflow.
   for (int16_t v : blocco)
      picco = std::max(picco, std::abs(int(v)));
   return picco;
}
