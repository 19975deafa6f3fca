// SPDX-License-Identifier: MIT
#include "nemico.h"

#include <allegro.h>

#include "edizione.h"
#include "esplosione.h"
#include "stato.h"

void nemico()
{
   if (gioco.mortocattivo == 1)
      draw_sprite(gioco.buf, gioco.cattivo, gioco.xcattivo, gioco.ycattivo);
}

// Each phase looks at the phase the one before it left, so a climb that
// reaches the top turns into a dive within the same frame.
void movimentonemico()
{
   if (gioco.mortocattivo != 1)
      return;
   const Edizione &ed = *edizione;
   if (gioco.yconto == 1) {
      gioco.ycattivo -= ed.passocattivo;
      if (gioco.ycattivo <= ed.ycima)
         gioco.yconto = 2;
   }
   if (gioco.yconto == 2) {
      gioco.ycattivo += ed.passocattivo;
      if (gioco.ycattivo > ed.yfondo)
         gioco.yconto = 3;
   }
   if (gioco.yconto == 3) {
      gioco.xcattivo -= ed.passocattivo;
      gioco.xconto++;
      if (gioco.xconto >= fotogrammiavanzata) {
         gioco.xconto = 0;
         gioco.yconto = 1;
      }
   }
   if (gioco.xcattivo <= ed.xuscita) {  // off the left edge: in again at the right
      gioco.xcattivo = ed.xpartenza;
      gioco.ycattivo = ed.ypartenza;
      gioco.yconto = 3;
   }
}

void esplcattivo()
{
   if (gioco.mortocattivo != 0)
      return;
   if (esplodi(gioco.tempesplcattivo, gioco.xcattivo, gioco.ycattivo))
      return;
   // Back at the start, keeping the phase it was hit in.
   gioco.xcattivo = edizione->xpartenza;
   gioco.ycattivo = edizione->ypartenza;
   gioco.tempesplcattivo = 0;
   gioco.mortocattivo = 1;
   if (edizione->partita) {
      gioco.contapunti++;
      gioco.suono4 = 0;
   }
}
