// SPDX-License-Identifier: MIT
#include "punteggio.h"

#include <allegro.h>

#include <cstdio>

#include "piattaforma.h"
#include "edizione.h"
#include "stato.h"
#include "suoni.h"

// A 32-bit pixel value: a deep blue on the screen.
static const int coloretesto = 215;

// Drawn with the library's text background as it stands, which the game
// never changes.
static void scrivi(const char *testo, Punto dove)
{
   textout_ex(gioco.buf, font, testo, dove.x, dove.y, coloretesto, _textmode);
}

void puntivite()
{
   std::snprintf(gioco.score, sizeof gioco.score, "PUNTI: %ld     VITE: %ld", gioco.contapunti,
                 gioco.vite);
   scrivi(gioco.score, edizione->punti);
}

void gameover()
{
   if (gioco.vite != 0)
      return;
   if (gioco.fine < duratafine) {
      scrivi("GAME OVER", edizione->fine);
      gioco.fine++;
      suonaunavolta(segnalefine);
      return;
   }
   nuovapartita();  // sets go: the title follows in this frame
}

// The picture goes straight to the screen until SPACE is down; the frame
// routines stand still meanwhile, the tune plays on.
void presentazione()
{
   if (gioco.go == 1) {
      while (!key[KEY_SPACE]) {
         blit(gioco.immagine, screen, 0, 0, 0, 0, edizione->larghezza, edizione->altezza);
         if (!piattaforma->guardatasti())
            break;
      }
   }
   gioco.go = 0;
}
