// SPDX-License-Identifier: MIT
#include "esplosione.h"

#include <allegro.h>

#include "edizione.h"
#include "stato.h"

bool esplodi(int &tempo, int x, int y)
{
   // Once tempo reaches durataesplosione it stays there, so frames 0 to 200 are drawn until the
   // caller resets it to 0.
   if (tempo >= durataesplosione)
      return false;
   tempo++;
   // The one explosion picture serves both ship and enemy, drawn masked into the frame buffer.
   draw_sprite(gioco.buf, gioco.playeresplode, x, y);
   return true;
}
