// SPDX-License-Identifier: MIT
#include "giocatore.h"

#include <allegro.h>

#include "edizione.h"
#include "esplosione.h"
#include "stato.h"

void player()
{
   if (gioco.morto == 1)
      draw_sprite(gioco.buf, gioco.sprite, gioco.x, gioco.y);
}

// Each limit is applied whether or not its key was pressed, so at the left
// and top the clamp comes between the two opposite moves.
void movimentotasti()
{
   if (gioco.morto != 1)
      return;
   const Edizione &ed = *edizione;
   if (key[KEY_LEFT])
      gioco.x -= ed.passonave;
   if (gioco.x <= 0)
      gioco.x = 0;
   if (key[KEY_RIGHT])
      gioco.x += ed.passonave;
   if (gioco.x > ed.xoltre)
      gioco.x = ed.xdestra;
   if (key[KEY_UP])
      gioco.y -= ed.passonave;
   if (gioco.y <= 0)
      gioco.y = 0;
   if (key[KEY_DOWN])
      gioco.y += ed.passonave;
   if (gioco.y > ed.yoltre)
      gioco.y = ed.ybasso;
   if (key[KEY_SPACE])
      gioco.fuoco = 1;
}

void esplgioc()
{
   if (gioco.morto != 0)
      return;
   if (esplodi(gioco.tempesplgioc, gioco.x, gioco.y))
      return;
   gioco.x = edizione->xnave;
   gioco.y = edizione->ynave;
   gioco.morto = 1;
   gioco.tempesplgioc = 0;
   if (edizione->partita) {  // the life goes now, at the end of the explosion
      gioco.vite--;
      gioco.suono1 = 0;
   }
}
