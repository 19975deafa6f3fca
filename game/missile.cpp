// SPDX-License-Identifier: MIT
#include "missile.h"

#include <allegro.h>

#include "stato.h"
#include "suoni.h"

bool sovrapposte(int ax, int ay, Scatola a, int bx, int by, Scatola b)
{
   if (ax + a.larghezza < bx || bx + b.larghezza < ax)
      return false;
   return !(ay + a.altezza < by || by + b.altezza < ay);
}

void missile()
{
   const Edizione &ed = *edizione;
   if (gioco.fuoco == 0) {
      gioco.xmiss = gioco.x + ed.xmuso;
      gioco.ymiss = gioco.y + ed.ymuso;
   }
   if (gioco.fuoco == 1) {
      draw_sprite(gioco.buf, gioco.miss, gioco.xmiss, gioco.ymiss);
      gioco.xmiss += ed.passomissile;
      suonaunavolta(segnalefuoco);
      if (gioco.xmiss > ed.xfuori) {
         gioco.fuoco = 0;
         gioco.suono2 = 0;
      }
   }
}

// An exploding enemy still destroys the ship it touches.
void collisione()
{
   const Edizione &ed = *edizione;
   if (sovrapposte(gioco.x, gioco.y, ed.nave, gioco.xcattivo, gioco.ycattivo, ed.cattivo)) {
      gioco.morto = 0;
      suonaunavolta(segnalevita);
   }
}

// The docked missile hits as well as a flying one, and an exploding enemy
// still stops a missile.
void cattivocolpito()
{
   const Edizione &ed = *edizione;
   if (sovrapposte(gioco.xmiss, gioco.ymiss, ed.missile, gioco.xcattivo, gioco.ycattivo,
                   ed.cattivo)) {
      suonaunavolta(segnalecolpo);
      gioco.mortocattivo = 0;
      gioco.fuoco = 0;
      gioco.suono2 = 0;
   }
}
