// SPDX-License-Identifier: MIT
// The watchdog: a thread that sleeps until the run's time to end is up. A run
// that ends in time ends with it still asleep; the normal path never waits
// for it.
#include "guardia.h"

#include <allegro.h>
#include <allegro/internal/aintern.h>  // _sound_installed and the like

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <system_error>
#include <thread>

#include "edizione.h"

// The request made, the process is to be gone within 3 s: the watchdog's
// share leaves a second for the pass that sees the request and for a busy
// machine's delay in running it. A quit that takes longer than the
// watchdog's share is already a slow one: the Windows tests ask each to end
// within 2 s of the request.
static constexpr auto tempoconcesso = std::chrono::milliseconds(2000);

// What Allegro's shutdown lets go of, in the order it does; each part still
// held when the time is up is one the shutdown had not reached or had not
// finished letting go.
static const struct {
   const char *nome;
   bool (*tenuta)();
} parti[] = {
    {"the pads", [] { return _joystick_installed != 0; }},
    {"the graphics mode", [] { return gfx_driver != nullptr; }},
    {"the sound", [] { return _sound_installed != 0; }},
    {"the keyboard", [] { return keyboard_driver != nullptr; }},
    {"the mouse", [] { return mouse_driver != nullptr; }},
    {"the timer", [] { return _timer_installed != 0; }},
    {"the system driver", [] { return system_driver != nullptr; }},
};

// The one line that says what was cut short: the parts still held, as a
// list in words, or that Allegro had let everything go.
static int descrivi(char *riga, int spazio, const char *programma, int stato)
{
   const char *nomi[sizeof parti / sizeof parti[0]];
   int n = 0;
   for (const auto &p : parti)
      if (p.tenuta())
         nomi[n++] = p.nome;
   const double secondi = std::chrono::duration<double>(tempoconcesso).count();
   int scritto = std::snprintf(riga, spazio, "%s: %s had not finished %.1f s after play ended (%s",
                               programma, n ? "Allegro's shutdown" : "the program's exit", secondi,
                               n ? "still holding " : "Allegro had let everything go");
   for (int i = 0; i < n && scritto < spazio; i++)
      scritto += std::snprintf(riga + scritto, spazio - scritto, "%s%s",
                               i == 0       ? ""
                               : i == n - 1 ? " and "
                                            : ", ",
                               nomi[i]);
   if (scritto < spazio)
      scritto +=
          std::snprintf(riga + scritto, spazio - scritto, "); ending with status %d\n", stato);
   return std::min(scritto, spazio - 1);
}

void armaguardia(int stato, Troncatura tronca)
{
   static bool armata = false;
   if (armata)
      return;
   armata = true;
   const char *programma = edizione->nome;  // the shutdown puts the full edition back
   const auto scadenza = std::chrono::steady_clock::now() + tempoconcesso;
   try {
      std::thread([=] {
         std::this_thread::sleep_until(scadenza);
         char riga[512];
         tronca(riga, descrivi(riga, sizeof riga, programma, stato), stato);
      }).detach();
   } catch (const std::system_error &) {
      // No thread to be had: the run ends as it would have without one.
   }
}
