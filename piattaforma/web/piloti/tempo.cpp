// SPDX-License-Identifier: MIT
// Allegro's timer from a browser interval: each tick hands Allegro the time
// that really passed, so the MIDI player keeps its tempo when the browser
// runs the interval late. While the page is hidden the time stands still,
// as the game and its sound do: the tune goes on where it stopped.
#include "web.h"

#include <emscripten.h>
#include <emscripten/html5.h>

static long intervallo = 0;
static double ultimo = 0;

// True while the page is hidden (never under Node.js, which has none).
// clang-format off
EM_JS(int, nascosta, (), { return typeof document !== 'undefined' && document.hidden ? 1 : 0; });
// clang-format on

// One tick of the interval: the whole milliseconds since the last one.
static void batti(void *)
{
   const double ora = emscripten_get_now();
   if (nascosta()) {
      ultimo = ora;
      return;
   }
   const long passati = long(ora - ultimo);  // whole milliseconds
   if (passati <= 0)
      return;
   ultimo += passati;
   _handle_timer_tick(MSEC_TO_TIMER(passati));
}

// Every 5 ms, the shortest interval browsers keep to.
static int avvia()
{
   ultimo = emscripten_get_now();
   intervallo = emscripten_set_interval(batti, 5, nullptr);
   return 0;
}

// Stops the interval, which lets the page's runtime end with the program.
static void chiudi()
{
   emscripten_clear_interval(intervallo);
}

// The game never rests (its waits are the seam's); a rest that cannot hand
// the page back to the browser must still end, which Allegro's own, counting
// timer ticks that cannot come meanwhile, would not.
static void riposa(unsigned int ms, void (*ognivolta)())
{
   const double fine = emscripten_get_now() + ms;
   while (emscripten_get_now() < fine)
      if (ognivolta)
         ognivolta();
}

// Allegro keeps the timer queue itself; it needs only the ticks.
static TIMER_DRIVER tempo()
{
   TIMER_DRIVER d = pilota<TIMER_DRIVER>(TIMER_WEB, "Browser interval");
   d.init = avvia;
   d.exit = chiudi;
   d.rest = riposa;
   return d;
}

extern "C" {
TIMER_DRIVER timer_web = tempo();
}
