// SPDX-License-Identifier: MIT
#include "sosta.h"

#include <allegro.h>

#include <chrono>
#include <string>
#include <thread>

#include "ascolto.h"
#include "comandi.h"
#include "finestra.h"
#include "pad.h"
#include "piattaforma.h"

// The picture is shown as the pause starts, put on the new window after
// each switch, and shown again a few times a second for a desktop that does
// not keep a window's picture while it is in the background (Wine's).
bool sosta(void (*guarda)())
{
   if (!guardacomandi())
      return false;
   fermaquadro();
   mostraquadro();
   int sguardi = 0;
   std::string scritta = scrittasopra();  // shown again as soon as it changes
   do {
      guarda();
      const bool cambiata = guardacambio();
      if (cambiata)
         rimettiquadro();
      if (cambiata || ++sguardi % 25 == 0 || scritta != scrittasopra()) {
         mostraquadro();
         scritta = scrittasopra();
      }
   } while (guardacomandi() && !finecorsa());
   rimettiquadro();
   return true;
}

void guardasosta()
{
   std::this_thread::sleep_for(std::chrono::milliseconds(10));
   if (keyboard_needs_poll())
      poll_keyboard();
   leggipad(false);
   guardatastiera();  // a tap while paused is not kept for play
}
