// SPDX-License-Identifier: MIT
// Allegro's timer from a browser interval: each tick hands Allegro the time
// that really passed, so the MIDI player keeps its tempo when the browser
// runs the interval late. While the page is hidden the time stands still,
// as the game and its sound do: the tune goes on where it stopped.
#include <emscripten/html5.h>

#include "pilota.h"

// ponte.js: true while the page is hidden (never under Node.js, which has none).
extern "C" int nascosta();

static long intervallo = 0;
static double ultimo = 0;

// One tick of the interval: the whole milliseconds since the last one, none
// while the page is hidden.
static void batti(void *)
{
   const double ora = emscripten_get_now();
   if (nascosta())
      ultimo = ora;
   const long passati = long(ora - ultimo);  // whole milliseconds
   if (passati > 0) {
      ultimo += passati;
      _handle_timer_tick(MSEC_TO_TIMER(passati));
   }
}

// Every 5 ms, the shortest interval browsers keep to.
static int avvia()
{
   ultimo = emscripten_get_now();
   intervallo = emscripten_set_interval(batti, 5, nullptr);
   return 0;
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

// Allegro keeps the timer queue itself; it needs only the ticks. Stopping
// the interval lets the page's runtime end with the program.
static TIMER_DRIVER tempo()
{
   TIMER_DRIVER d = pilota<TIMER_DRIVER>(AL_ID('W', 'E', 'B', 'T'), "Browser interval");
   d.init = avvia;
   d.exit = [] { emscripten_clear_interval(intervallo); };
   d.rest = riposa;
   return d;
}

extern "C" {
TIMER_DRIVER timer_web = tempo();
_DRIVER_INFO _timer_driver_list[] = {{timer_web.id, &timer_web, TRUE}, {0, nullptr, 0}};
}
