// SPDX-License-Identifier: MIT
#include <allegro.h>
#include <allegro/internal/aintern.h>  // _timer_installed

#include <thread>

#include "edizione.h"
#include "pad.h"
#include "piattaforma.h"
#include "scrivania.h"

static orologio::duration periodo;
static orologio::time_point prossimo;

int frequenzadi(int hz)
{
   return hz >= 30 && hz <= 300 ? hz : 60;
}

orologio::duration preparaattesa(int hz)
{
   periodo =
       std::chrono::duration_cast<orologio::duration>(std::chrono::seconds(1)) / frequenzadi(hz);
   prossimo = orologio::now();
   return periodo;
}

orologio::time_point battito(orologio::time_point ora, orologio::time_point &atteso,
                             orologio::duration passo)
{
   if (ora - atteso > passo || atteso - ora > passo)
      atteso = ora;  // after the title, or far behind: start a new beat
   const orologio::time_point momento = atteso;
   atteso += passo;
   return momento;
}

// Sleeps until `momento` has really come. A sleep can wake early (under
// MinGW and Wine by up to 0.8 ms); woken early, the next frame would find
// itself far ahead and start a new beat at once.
static void dormifino(orologio::time_point momento)
{
   while (orologio::now() < momento)
      std::this_thread::sleep_until(momento);
}

// The frame the game composed last goes to the window first, and a switch
// between window and full screen is made, before the wait. Under X11 vsync
// only waits until X has drawn what it was sent. Once Allegro's timer runs
// (starting the sound starts it), vsync also polls for a retrace that the
// timer counts out at a beat of its own, which held the game to 40 frames a
// second; it is left out then. The frame rate is kept by sleeping until the
// next frame's moment on a steady clock.
void aspettafotogramma()
{
   mostraquadro();
   guardacambio();
   if (!_timer_installed)
      vsync();
   dormifino(battito(orologio::now(), prossimo, periodo));
   leggipad();
}

// The title is shown again a few times a second, and at once after a switch
// between window and full screen; between showings the keys and the pads
// are looked at every few milliseconds, sleeping in between (Allegro's rest
// spins when its timer is not running, as without sound).
bool guardatitolo()
{
   const int attese = 25;
   mostraquadro();
   for (int i = 0; i < attese && !key[KEY_SPACE] && !finechiesta(); i++) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      if (keyboard_needs_poll())
         poll_keyboard();
      leggipad();
      if (guardacambio())
         break;
   }
   return !finechiesta();
}
