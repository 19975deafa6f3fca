// SPDX-License-Identifier: MIT
#include "sosta.h"

#include <allegro.h>

#include <chrono>
#include <thread>

#include "comandi.h"
#include "finestra.h"
#include "pad.h"
#include "piattaforma.h"

// The picture is shown as the pause starts and again after each switch of
// window: Allegro keeps the window's picture for the desktop meanwhile.
bool sosta(void (*guarda)())
{
   if (!guardacomandi())
      return false;
   fermaquadro();
   mostraquadro();
   do {
      guarda();
      if (guardacambio()) {
         rimettiquadro();
         mostraquadro();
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
}
