// SPDX-License-Identifier: MIT
// aerolla-pavimento EDITION [titolo]: the least a full-screen 60 fps Allegro
// game can do, to measure the game's processor use against. It starts up as
// the edition does (Allegro, keyboard, sound and tune, the window, every
// file loaded, the same frame pacing), then, until ESC or a signal, each
// frame clears a buffer, copies one full picture into it and shows it. With
// "titolo" it only sleeps instead, looking at the keys as the title does.
// Run it in the edition's data folder, as the game.
#include <allegro.h>

#include <cstdio>
#include <cstring>

#include "piattaforma.h"
#include "avvio.h"
#include "edizione.h"
#include "stato.h"

// One frame of the floor: the buffer cleared, the sky (or the opaque
// backdrop) copied in, the buffer shown when the frame is due.
static void fotogrammaminimo()
{
   const int w = edizione->larghezza, h = edizione->altezza;
   BITMAP *quadro = gioco.solenuvole ? gioco.solenuvole : gioco.sfondo;
   piattaforma->attendifotogramma();
   blit(gioco.buf, screen, 0, 0, 0, 0, w, h);
   clear_bitmap(gioco.buf);
   blit(quadro, gioco.buf, 0, 0, 0, 0, w, h);
}

int main(int argc, char **argv)
{
   const Edizione *ed = argc >= 2 ? trovaedizione(argv[1]) : nullptr;
   const bool titolo = argc == 3 && !std::strcmp(argv[2], "titolo");
   if (!ed || argc > 3 || (argc == 3 && !titolo)) {
      std::fprintf(stderr, "usage: aerolla-pavimento EDITION [titolo]\n");
      return 2;
   }
   if (!avvia(*ed, conschermo))
      return 1;
   while (!finecorsa())
      if (titolo)
         piattaforma->guardatasti();
      else
         fotogrammaminimo();
   chiudi();
   return 0;
}
END_OF_MAIN()
