// SPDX-License-Identifier: MIT
#include "scrivania.h"

#include <allegro.h>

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

// The frame rate is kept by sleeping until the next frame's moment on a
// steady clock (Allegro's vsync, under X11, only waits until X has drawn what
// it was sent, as showing the frame does already; once Allegro's timer runs
// it polls for a retrace of the timer's own, which held the game to 40 frames
// a second). A sleep can wake early (under MinGW and Wine by up to 0.8 ms);
// woken early, the next frame would find itself far ahead and start a new
// beat at once. The keys are then taken in where the room can, so the frame
// reads what the system has now, not what its thread last took in; and
// before the sleep too, which sends the X server what was drawn.
static void (*eventi)();

static void dormi()
{
   eventi();  // under X11 this sends what was shown, before the sleep
   const orologio::time_point momento = dovuto();
   while (orologio::now() < momento)
      std::this_thread::sleep_until(momento);
   eventi();
}

// Between looks while paused or at the title the desktop sleeps (Allegro's
// rest spins when its timer is not running, as without sound).
static void riposa()
{
   std::this_thread::sleep_for(std::chrono::milliseconds(10));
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

// The game copies its last frame to `screen` as the frame's wait returns,
// then reads the keys for the next: the wait is held until that copy is
// made, so each frame reaches the window before the sleep rather than after
// the next, and the keys the next frame reads are looked at after the sleep.
// The screen's own routines are put back as the copy begins.
static GFX_VTABLE *propria;   // the screen's own routines
static GFX_VTABLE conattesa;  // them, the copy from memory followed by the wait

static void copiaeattendi(BITMAP *da, BITMAP *a, int sx, int sy, int dx, int dy, int w, int h)
{
   a->vtable = propria;
   blit(da, a, sx, sy, dx, dy, w, h);
   attendifotogramma();
}

void attendicopia()
{
   propria = screen->vtable;
   conattesa = *propria;
   conattesa.blit_from_memory = conattesa.blit_to_self = copiaeattendi;
   screen->vtable = &conattesa;
}

bool aprischermoscrivania(const Edizione &ed, const Stanzafinestra &stanza)
{
   eventi = stanza.eventi;
   if (!aprifinestra(ed, stanza))
      return false;
   preparaintervallo(intervalloscrivania);
   set_close_button_callback(chiedifine);
   return true;
}
