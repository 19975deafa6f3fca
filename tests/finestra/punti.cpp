// SPDX-License-Identifier: MIT
// finestra-punti EDITION FILE: the score and lives line of a new game, as the
// game draws it into its frame, saved as a picture of the line's own size
// (a 24-bit BMP). Run in the edition's asset folder. The window tests compare
// it with what the real program puts on the screen.
#include <allegro.h>

#include <cstdio>

#include "avvio.h"
#include "punteggio.h"
#include "stato.h"

int main(int argc, char **argv)
{
   const Edizione *ed = argc == 3 ? trovaedizione(argv[1]) : nullptr;
   if (!ed || !ed->partita) {
      std::fprintf(stderr, "usage: finestra-punti EDITION FILE.bmp (an edition with a score)\n");
      return 2;
   }
   if (!avvia(*ed, senzaschermo))
      return 1;
   clear_bitmap(gioco.buf);
   puntivite();
   const int larghezza = text_length(font, gioco.score);
   BITMAP *riga = create_sub_bitmap(gioco.buf, 1, 1, larghezza, text_height(font));
   PALETTE tavolozza;
   get_palette(tavolozza);
   const int esito = save_bmp(argv[2], riga, tavolozza);
   destroy_bitmap(riga);
   chiudi();
   return esito == 0 ? 0 : 1;
}
END_OF_MAIN()
