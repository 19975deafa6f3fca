// SPDX-License-Identifier: MIT
// aerolla-edizioni [EDITION]: the game's editions, for the build and the
// scripts. With no argument it lists their names, one a line; with a name it
// describes that edition as key=value lines, every constant of its table.
// It needs neither Allegro nor any file, so the asset build can run it.
#include <cstdio>
#include <cstring>

#include "edizione.h"

// One line of the description: how to print the constant called `nome`.
struct Campo {
   const char *nome;
   void (*stampa)(const Edizione &, const Campo &);
   int Edizione::*intero;
   bool Edizione::*scelta;
   Scatola Edizione::*misura;
   Punto Edizione::*posto;
};

static void stampaintero(const Edizione &e, const Campo &c)
{
   std::printf("%s=%d\n", c.nome, e.*c.intero);
}

static void stampascelta(const Edizione &e, const Campo &c)
{
   std::printf("%s=%d\n", c.nome, e.*c.scelta ? 1 : 0);
}

// Sizes as WIDTHxHEIGHT, the way the asset build and ImageMagick write them.
static void stampamisura(const Edizione &e, const Campo &c)
{
   std::printf("%s=%dx%d\n", c.nome, (e.*c.misura).larghezza, (e.*c.misura).altezza);
}

static void stampaposto(const Edizione &e, const Campo &c)
{
   std::printf("%s=%d,%d\n", c.nome, (e.*c.posto).x, (e.*c.posto).y);
}

#define INTERO(n)                                                                                  \
   {                                                                                               \
#n, stampaintero, &Edizione::n, nullptr, nullptr, nullptr                                    \
   }
#define SCELTA(n)                                                                                  \
   {                                                                                               \
#n, stampascelta, nullptr, &Edizione::n, nullptr, nullptr                                    \
   }
#define MISURA(n)                                                                                  \
   {                                                                                               \
#n, stampamisura, nullptr, nullptr, &Edizione::n, nullptr                                    \
   }
#define POSTO(n)                                                                                   \
   {                                                                                               \
#n, stampaposto, nullptr, nullptr, nullptr, &Edizione::n                                     \
   }

static const Campo campi[] = {
    INTERO(larghezza), INTERO(altezza),    INTERO(passoscroll),  SCELTA(suoni),
    SCELTA(partita),   INTERO(passonave),  INTERO(xoltre),       INTERO(xdestra),
    INTERO(yoltre),    INTERO(ybasso),     INTERO(xnave),        INTERO(ynave),
    MISURA(nave),      INTERO(xpartenza),  INTERO(ypartenza),    INTERO(passocattivo),
    INTERO(ycima),     INTERO(yfondo),     INTERO(xuscita),      MISURA(cattivo),
    INTERO(xmuso),     INTERO(ymuso),      INTERO(passomissile), INTERO(xfuori),
    MISURA(missile),   MISURA(esplosione), POSTO(punti),         POSTO(fine),
};

static void descrivi(const Edizione &e)
{
   std::printf("nome=%s\n", e.nome);
   std::printf("titolo=%s\n", e.titolo);
   std::printf("schermo=%dx%d\n", e.larghezza, e.altezza);
   std::printf("fondale=%s\n", e.fondale == fondale_cielo ? "cielo" : "piatto");
   for (const Campo &c : campi)
      c.stampa(e, c);
}

int main(int argc, char **argv)
{
   if (argc == 1) {
      for (int i = 0; i < numeroedizioni; i++)
         std::puts(edizioni[i]->nome);
      return 0;
   }
   const Edizione *e = argc == 2 ? trovaedizione(argv[1]) : nullptr;
   if (!e) {
      std::fprintf(stderr, "usage: aerolla-edizioni [EDITION]   (no argument lists them)\n");
      return 2;
   }
   descrivi(*e);
   return 0;
}
