// SPDX-License-Identifier: MIT
#include "schermo.h"

#include <allegro.h>

#include "piattaforma.h"
#include "edizione.h"
#include "stato.h"

void doppiobuffering()
{
   piattaforma->attendifotogramma();
   blit(gioco.buf, screen, 0, 0, 0, 0, edizione->larghezza, edizione->altezza);
   clear_bitmap(gioco.buf);
}

// The sky stands still; the masked layer in front of it slides left. The
// layer is drawn from its run-length copy: the same pixels as a masked draw
// of the strip, but its transparent runs are skipped rather than tested
// pixel by pixel, which saves most of a frame's work.
static void fondalecielo(int larghezza, int altezza)
{
   blit(gioco.solenuvole, gioco.buf, 0, 0, 0, 0, larghezza, altezza);
   gioco.xscroll -= edizione->passoscroll;
   draw_rle_sprite(gioco.buf, gioco.strato, gioco.xscroll, 0);
   if (gioco.xscroll < -(larghezza - 1))
      gioco.xscroll = 0;
}

// A screen-sized window slides right across the opaque strip.
static void fondalepiatto(int larghezza, int altezza)
{
   gioco.xscroll += edizione->passoscroll;
   blit(gioco.scrolling, gioco.buf, gioco.xscroll, 0, 0, 0, larghezza, altezza);
   if (gioco.xscroll > larghezza - 1)
      gioco.xscroll = 0;
}

void fondale()
{
   if (edizione->fondale == fondale_cielo)
      fondalecielo(edizione->larghezza, edizione->altezza);
   else
      fondalepiatto(edizione->larghezza, edizione->altezza);
}

void costruiscistriscia()
{
   const int larghezza = edizione->larghezza, altezza = edizione->altezza;
   gioco.scrolling = create_bitmap(2 * larghezza, altezza);
   clear_bitmap(gioco.scrolling);
   // The third copy falls wholly past the strip's right edge.
   for (gioco.moltiplica = 0; gioco.moltiplica <= 2 * larghezza; gioco.moltiplica += larghezza)
      blit(gioco.sfondo, gioco.scrolling, 0, 0, gioco.moltiplica, 0, larghezza, altezza);
   if (edizione->fondale == fondale_cielo)
      gioco.strato = get_rle_sprite(gioco.scrolling);
}
