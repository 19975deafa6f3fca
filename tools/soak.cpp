// SPDX-License-Identifier: MIT
// aerolla-soak EDITION FRAMES SEED [--real-size]: plays an edition headless
// for FRAMES frames with random keys from SEED, checking the game state after
// every frame. Run it in the edition's asset folder, like the replay:
//
//     cd build/linux/assets/aerolla && ../../tools/aerolla-soak aerolla 1000000 1
//
// On the first broken rule it prints the frame, the seed and the state and
// exits 1; otherwise it prints a one-line summary and exits 0. The same SEED
// always plays the same game, so a failure is replayed by running it again.
//
// aerolla-soak --script SEED LINES [--esc]: prints a seeded random key script
// of LINES lines for the replay (tasti.h): the random games that the Windows
// and browser trace tests play through their replay and the Linux one.
//
// The frame buffer and the screen are swapped for 1x1 bitmaps after start-up
// (minimo.h), so the game logic runs exactly as it does at full size while
// drawing costs next to nothing. A million full-size frames would spend most of an hour moving
// pixels (several 3 MB copies a frame) and no more of the game's rules would be played. What the
// small buffers do not exercise is the drawing itself at real size, so --real-size keeps the
// edition's own buffers; the long-play suite runs a short pass that way too.
#include <allegro.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

#include "avvio.h"
#include "edizione.h"
#include "fotogramma.h"
#include "minimo.h"
#include "piattaforma.h"
#include "stato.h"
#include "tasti.h"
#include "traccia.h"

namespace {

// A random player, a monkey at the keys: stretches of one way of playing, each a random length.
class Scimmia {
 public:
   explicit Scimmia(uint32_t seme) : caso(seme) {}

   // The keys of the next frame.
   int prossimi()
   {
      if (resto == 0)
         scegli();
      resto--;
      switch (modo) {
      case raffica:
         return tra(0, frecceespazio);
      case picchietta:
         tenuti ^= spazio;
         return tenuti;
      default:
         return tenuti;
      }
   }

   // The keys of one look of the title: anything but SPACE, and SPACE once
   // the title has been looked at `pazienza` times.
   int titolo(int sguardi)
   {
      int frecce = tra(0, frecceespazio) & ~spazio;
      return sguardi >= pazienza ? frecce | spazio : frecce;
   }

   // A new patience for the next title.
   void nuovotitolo() { pazienza = tra(1, 6); }

 private:
   enum Modo {
      fermo,       // no keys
      tenuta,      // one set of keys held
      raffica,     // a new set every frame
      fuocolungo,  // SPACE held for a long while, with or without arrows
      opposti,     // LEFT with RIGHT, UP with DOWN, or all four
      picchietta,  // arrows held, SPACE tapped on and off
      numeromodi
   };

   int tra(int da, int a) { return da + int(caso() % uint32_t(a - da + 1)); }

   void scegli()
   {
      modo = Modo(tra(0, numeromodi - 1));
      switch (modo) {
      case fermo:
         tenuti = 0;
         resto = tra(1, 400);
         break;
      case tenuta:  // long enough to cross the screen and sit at its edges
         tenuti = tra(0, frecceespazio);
         resto = tra(20, 1500);
         break;
      case raffica:
         resto = tra(5, 80);
         break;
      case fuocolungo:
         tenuti = spazio | (tra(0, frecceespazio) & ~spazio);
         resto = tra(200, 3000);
         break;
      case opposti: {
         static const int coppie[] = {sinistra | destra, su | giu, frecceespazio & ~spazio};
         tenuti = coppie[tra(0, 2)] | (tra(0, 1) ? spazio : 0) | (tra(0, frecceespazio) & ~spazio);
         resto = tra(10, 400);
         break;
      }
      default:
         tenuti = tra(0, frecceespazio) & ~spazio;
         resto = tra(10, 200);
         break;
      }
   }

   std::mt19937 caso;
   Modo modo = fermo;
   int tenuti = 0, resto = 0, pazienza = 1;
};

Scimmia *scimmia;
int sguardi;      // looks at the current title
long titoli;      // titles that waited for SPACE
long sguarditot;  // looks at them all

void nessunaattesa() {}

// Each look at the title sees new keys; after a few of them SPACE is down.
bool guardatitolo()
{
   if (sguardi == 0) {
      scimmia->nuovotitolo();
      titoli++;
   }
   sguardi++;
   sguarditot++;
   premi(scimmia->titolo(sguardi));
   if (key[KEY_SPACE])
      sguardi = 0;
   return true;
}

// The first rule the state breaks, or a null pointer.
const char *regolarotta()
{
   const Edizione &ed = *edizione;
   const StatoGioco &g = gioco;
   auto bit = [](int v) { return v == 0 || v == 1; };
   if (!bit(g.morto))
      return "morto is not 0 or 1";
   if (!bit(g.mortocattivo))
      return "mortocattivo is not 0 or 1";
   if (!bit(g.fuoco))
      return "fuoco is not 0 or 1";
   if (!bit(g.go))
      return "go is not 0 or 1";
   if (!bit(g.suono1) || !bit(g.suono2) || !bit(g.suono3) || !bit(g.suono4))
      return "a cue guard suono1..suono4 is not 0 or 1";
   if (g.yconto < 1 || g.yconto > 3)
      return "yconto is not 1, 2 or 3";
   if (g.tempesplgioc < 0 || g.tempesplgioc > durataesplosione)
      return "tempesplgioc is out of 0..201";
   if (g.tempesplcattivo < 0 || g.tempesplcattivo > durataesplosione)
      return "tempesplcattivo is out of 0..201";
   if (g.morto == 1 && g.tempesplgioc != 0)
      return "tempesplgioc is not 0 while the ship is in play";
   if (g.mortocattivo == 1 && g.tempesplcattivo != 0)
      return "tempesplcattivo is not 0 while the enemy is in play";
   if (g.fine < 0 || g.fine > duratafine)
      return "fine is out of 0..201";
   if (ed.partita && g.vite < 0)
      return "vite is below 0";
   if (g.x < 0 || g.x > ed.xdestra)
      return "the ship's x is out of its limits";
   if (g.y < 0 || g.y > ed.ybasso)
      return "the ship's y is out of its limits";
   return nullptr;
}

// What happened over the run, counted from one frame's state to the next.
struct Bilancio {
   long vitepersi = 0, punti = 0, finipartita = 0, colpi = 0;
   int morto, mortocattivo, tempesplgioc, tempesplcattivo, fine;
   long vite, contapunti;

   void ricorda()
   {
      morto = gioco.morto;
      mortocattivo = gioco.mortocattivo;
      tempesplgioc = gioco.tempesplgioc;
      tempesplcattivo = gioco.tempesplcattivo;
      fine = gioco.fine;
      vite = gioco.vite;
      contapunti = gioco.contapunti;
   }

   void conta()
   {
      if (edizione->partita) {
         if (gioco.vite < vite)
            vitepersi += vite - gioco.vite;
         if (gioco.contapunti > contapunti)
            punti += gioco.contapunti - contapunti;
         if (vite == 0 && fine == duratafine && gioco.vite != 0)
            finipartita++;
      } else {
         // No lives or score: a ship and an enemy back from their explosions.
         if (morto == 0 && gioco.morto == 1 && tempesplgioc == durataesplosione)
            vitepersi++;
         if (mortocattivo == 0 && gioco.mortocattivo == 1 && tempesplcattivo == durataesplosione)
            punti++;
      }
      // Only the missile takes the enemy out; contact never does.
      if (mortocattivo == 1 && gioco.mortocattivo == 0)
         colpi++;
      ricorda();
   }
};

int uso()
{
   std::fprintf(stderr,
                "usage: aerolla-soak %s FRAMES SEED [--real-size]\n"
                "       aerolla-soak --script SEED LINES [--esc]\n",
                nomiedizioni("|"));
   return 2;
}

// --script SEED LINES [--esc]: prints a random key script (tasti.h).
int copione(int argc, char **argv)
{
   const bool conesc = argc == 5 && std::strcmp(argv[4], "--esc") == 0;
   if (argc != 4 && !conesc)
      return uso();
   char *fine1, *fine2;
   const unsigned long seme = std::strtoul(argv[2], &fine1, 10);
   const long righe = std::strtol(argv[3], &fine2, 10);
   if (*fine1 || seme > UINT32_MAX || *fine2 || righe < 0)
      return uso();
   stampacopione(uint32_t(seme), righe, conesc);
   return 0;
}

}  // namespace

int main(int argc, char **argv)
{
   if (argc > 1 && std::strcmp(argv[1], "--script") == 0)
      return copione(argc, argv);
   if (argc != 4 && argc != 5)
      return uso();
   const Edizione *ed = trovaedizione(argv[1]);
   char *fine1, *fine2;
   const long fotogrammi = std::strtol(argv[2], &fine1, 10);
   const unsigned long seme = std::strtoul(argv[3], &fine2, 10);
   const bool grande = argc == 5 && std::strcmp(argv[4], "--real-size") == 0;
   if (!ed || *fine1 || fotogrammi < 0 || *fine2 || seme > UINT32_MAX || (argc == 5 && !grande))
      return uso();

   if (!avvia(*ed, senzaschermo))
      return 1;
   static const Piattaforma soak = conattese(nessunaattesa, guardatitolo);
   piattaforma = &soak;
   Scimmia p{uint32_t(seme)};
   scimmia = &p;

   if (!grande)
      disegnominimo();

   Bilancio bilancio;
   bilancio.ricorda();
   const auto inizio = std::chrono::steady_clock::now();
   int stato = 0;
   for (long numero = 1; numero <= fotogrammi; numero++) {
      const int tasti = p.prossimi();
      premi(tasti);
      fotogramma();
      if (const char *rotta = regolarotta()) {
         std::printf("%s: frame %ld, seed %lu: %s\nkeys=%s", ed->nome, numero, seme, rotta,
                     rigaditasti(tasti).c_str());
         stampastato();
         std::printf("\n");
         stato = 1;
         break;
      }
      bilancio.conta();
   }
   const double secondi =
       std::chrono::duration<double>(std::chrono::steady_clock::now() - inizio).count();

   disegnovero();
   if (stato == 0)
      std::printf("%s: %ld frames%s in %.2f s (seed %lu): lives lost %ld, points %ld, "
                  "game overs %ld, hits %ld, titles %ld (%ld looks)\n",
                  ed->nome, fotogrammi, grande ? " at real size" : "", secondi, seme,
                  bilancio.vitepersi, bilancio.punti, bilancio.finipartita, bilancio.colpi, titoli,
                  sguarditot);
   std::fflush(stdout);
   chiudi();
   return stato;
}
END_OF_MAIN()
