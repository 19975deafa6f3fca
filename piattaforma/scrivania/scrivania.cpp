// SPDX-License-Identifier: MIT
#include "scrivania.h"

#include <allegro.h>
#include <allegro/internal/aintern.h>  // _timer_installed

#include <cstdio>
#include <string_view>
#include <thread>

#include "ascolto.h"
#include "comandi.h"
#include "finestra.h"
#include "pad.h"
#include "piattaforma.h"
#include "quadro.h"

const char *opzioniscrivania(int argc, char **argv)
{
   static char motivo[256];
   for (int i = 1; i < argc; i++) {
      const std::string_view opzione = argv[i];
      if (opzione != "--fullscreen" && opzione != "--window") {
         std::snprintf(motivo, sizeof motivo,
                       "unknown option \"%.100s\" (the options are --window and --fullscreen)",
                       argv[i]);
         return motivo;
      }
      chiediintero(opzione == "--fullscreen");
   }
   return nullptr;
}

// Under X11 vsync only waits until X has drawn what it was sent. Once
// Allegro's timer runs (starting the sound starts it), vsync also polls for
// a retrace that the timer counts out at a beat of its own, which held the
// game to 40 frames a second; it is left out then. The frame rate is kept by
// sleeping until the next frame's moment on a steady clock. A sleep can wake
// early (under MinGW and Wine by up to 0.8 ms); woken early, the next frame
// would find itself far ahead and start a new beat at once. The keys are
// then taken in where the room can, so the frame reads what the system has
// now, not what its thread last took in.
static void (*eventi)();

static void dormi()
{
   if (!_timer_installed)
      vsync();
   const orologio::time_point momento = dovuto();
   while (orologio::now() < momento)
      std::this_thread::sleep_until(momento);
   if (eventi)
      eventi();
}

// Between looks while paused or at the title the desktop sleeps (Allegro's
// rest spins when its timer is not running, as without sound).
static void riposa()
{
   std::this_thread::sleep_for(std::chrono::milliseconds(10));
   if (keyboard_needs_poll())
      poll_keyboard();
}

static void guarda(bool titolo)
{
   leggipad(titolo);
   guardatastiera();
}

// Paused, the picture is shown again every 25 rests, a quarter of a second;
// the title's wait returns as often, for the title to be drawn again.
const Stanzaintervallo intervalloscrivania = {mostraquadro, dormi,        riposa,
                                              guarda,       guardacambio, 25};

bool aprischermoscrivania(const Edizione &ed, const Stanzafinestra &stanza)
{
   eventi = stanza.eventi;
   if (!aprifinestra(ed, stanza))
      return false;
   preparaintervallo(intervalloscrivania);
   set_close_button_callback(chiedifine);
   return true;
}
