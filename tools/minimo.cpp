// SPDX-License-Identifier: MIT
#include "minimo.h"

#include <allegro.h>

#include "stato.h"

static BITMAP *bufvero = nullptr, *schermovero = nullptr;

void disegnominimo()
{
   // The real bitmaps are kept aside so disegnovero can put them back and free only the 1x1 ones.
   bufvero = gioco.buf;
   schermovero = screen;
   gioco.buf = create_bitmap(1, 1);
   screen = create_bitmap(1, 1);
   clear_bitmap(gioco.buf);
   clear_bitmap(screen);
}

void disegnovero()
{
   // With no disegnominimo before it there is nothing to undo.
   if (!bufvero)
      return;
   destroy_bitmap(gioco.buf);
   destroy_bitmap(screen);
   gioco.buf = bufvero;
   screen = schermovero;
   // Cleared so a second call returns at once.
   bufvero = schermovero = nullptr;
}
