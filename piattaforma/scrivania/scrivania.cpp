// SPDX-License-Identifier: MIT
#include "scrivania.h"

#include <allegro.h>
#include <allegro/internal/aintern.h>  // _timer_installed

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include "ascolto.h"
#include "attesa.h"
#include "comandi.h"
#include "finestra.h"
#include "pad.h"
#include "piattaforma.h"
#include "sosta.h"

const char *opzioniscrivania(int argc, char **argv)
{
   static char motivo[256];
   for (int i = 1; i < argc; i++) {
      if (!std::strcmp(argv[i], "--fullscreen") || !std::strcmp(argv[i], "--window"))
         chiediintero(!std::strcmp(argv[i], "--fullscreen"));
      else {
         std::snprintf(motivo, sizeof motivo,
                       "unknown option \"%.100s\" (the options are --window and --fullscreen)",
                       argv[i]);
         return motivo;
      }
   }
   return nullptr;
}

static void (*eventi)();

bool aprischermoscrivania(const Edizione &ed, const Stanzafinestra &stanza)
{
   eventi = stanza.eventi;
   if (!aprifinestra(ed, stanza))
      return false;
   preparaattesa();
   set_close_button_callback(chiedifine);
   return true;
}

// The frame the game composed last goes to the window first, and a switch
// between window and full screen is made, before the wait. Under X11 vsync
// only waits until X has drawn what it was sent. Once Allegro's timer runs
// (starting the sound starts it), vsync also polls for a retrace that the
// timer counts out at a beat of its own, which held the game to 40 frames a
// second; it is left out then. The frame rate is kept by sleeping until the
// next frame's moment on a steady clock. A pause stands before all that, on
// the frame last shown; after it the beat starts anew, as after the title.
// The keys are then taken in where the room can, so the frame reads what
// the system has now, not what its thread last took in.
void aspettafotogramma()
{
   sosta(guardasosta);
   mostraquadro();
   guardacambio();
   if (!_timer_installed)
      vsync();
   attendibattito();
   if (eventi)
      eventi();
   leggipad(false);
   guardatastiera();
}

// The player's line over the picture, "" for none.
static std::string sopra()
{
   const char *scritta = scrittasopra();
   return scritta ? scritta : "";
}

// The title is shown again a few times a second, and at once after a switch
// between window and full screen; between showings the keys and the pads
// are looked at every few milliseconds, sleeping in between (Allegro's rest
// spins when its timer is not running, as without sound). The title has
// nothing to pause; the volume is turned there too, and shown until it goes.
bool guardatitolo()
{
   const int attese = 25;
   dimenticasosta();
   guardacomandi();
   const std::string scritta = sopra();
   mostraquadro();
   for (int i = 0; i < attese && !key[KEY_SPACE] && !finechiesta(); i++) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      if (keyboard_needs_poll())
         poll_keyboard();
      leggipad(true);
      guardatastiera();
      dimenticasosta();
      guardacomandi();
      if (guardacambio() || sopra() != scritta)
         break;
   }
   return !finechiesta();
}
