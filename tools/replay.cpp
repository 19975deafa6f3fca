// SPDX-License-Identifier: MIT
// aerolla-replay EDITION [--no-pixels | --screen N FILE]: plays an edition
// headless from a key script on standard input and prints the game state
// after every frame. With --no-pixels the frames are drawn into 1x1 bitmaps
// (minimo.h): the same trace, for long games, without the cost of the pixels.
// With --screen it also saves, as a BMP picture, what the screen shows after
// frame N: the frame composed before it, as a player sees it at that moment.
//
// Each input line is one look at the keyboard: the keys held, any of
// L R U D S E (left, right, up, down, SPACE, ESC), or "-" or nothing for
// none. A line is read at the top of every pass, and one more for each look
// the title screen takes while it waits.
#include <allegro.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "avvio.h"
#include "fotogramma.h"
#include "minimo.h"
#include "piattaforma.h"
#include "stato.h"
#include "suoni.h"
#include "tasti.h"
#include "traccia.h"

// Reads the next line into the key array; false at the end of the script.
static bool leggitasti()
{
   std::string riga;
   if (!std::getline(std::cin, riga))
      return false;
   char ignota;
   const int maschera = mascheradiriga(riga, &ignota);
   if (maschera < 0) {
      std::fprintf(stderr, "aerolla-replay: unknown key '%c' in \"%s\"\n", ignota, riga.c_str());
      std::exit(2);
   }
   premi(maschera);
   return true;
}

static void nessunaattesa() {}

// The title takes one more line; the end of the script ends the run.
static bool titolodacopione()
{
   if (!leggitasti()) {
      chiedifine();
      return false;
   }
   if (!key[KEY_SPACE])
      std::puts("title");
   return true;
}

static void stampafotogramma(long numero)
{
   std::printf("frame=%ld", numero);
   stampastato();
   if (edizione->suoni) {
      const Suonato *segnali;
      int n = segnalisuonati(&segnali);
      std::printf(" cues=");
      for (int i = 0; i < n; i++)
         std::printf("%ssuono%d", i ? "," : "", int(segnali[i].segnale));
      if (n == 0)
         std::printf("-");
   }
   std::putchar('\n');
}

int main(int argc, char **argv)
{
   const std::string opzione = argc > 2 ? argv[2] : "";
   const bool senzapixel = argc == 3 && opzione == "--no-pixels";
   const bool foto = argc == 5 && opzione == "--screen";
   const Edizione *ed = argc == 2 || senzapixel || foto ? trovaedizione(argv[1]) : nullptr;
   if (!ed) {
      std::fprintf(stderr, "usage: aerolla-replay %s [--no-pixels | --screen N FILE] < keys\n",
                   nomiedizioni("|"));
      return 2;
   }
   const long scatto = foto ? std::atol(argv[3]) : 0;
   if (!avvia(*ed, senzaschermo))
      return 1;
   static const Piattaforma copione = conattese(nessunaattesa, titolodacopione);
   piattaforma = &copione;
   if (senzapixel)
      disegnominimo();
   for (long numero = 1; !finechiesta() && leggitasti() && !finecorsa(); numero++) {
      fotogramma();
      stampafotogramma(numero);
      if (numero == scatto)
         save_bmp(argv[4], screen, nullptr);
   }
   disegnovero();
   chiudi();
   return 0;
}
END_OF_MAIN()
