// SPDX-License-Identifier: MIT
// Hit tests, the missile's flight, the cues and the enemy's explosion.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "banco.h"
#include "scheda.h"
#include "giocatore.h"
#include "missile.h"
#include "nemico.h"
#include "punteggio.h"
#include "stato.h"
#include "suoni.h"

namespace {

class Missile : public Banco {};

TEST_F(Missile, BoxesOverlapIncludingTheirSharedEdges)
{
   const Scatola a = {10, 10}, b = {5, 5};
   const struct {
      int bx, by;
      bool sovrapposte;
   } casi[] = {
       {0, 0, true},    {10, 0, true},   {11, 0, false}, {-5, 0, true},   {-6, 0, false},
       {0, 10, true},   {0, 11, false},  {0, -5, true},  {0, -6, false},  {10, 10, true},
       {11, 11, false}, {-6, -6, false}, {3, 3, true},   {11, -6, false},
   };
   for (const auto &c : casi) {
      EXPECT_EQ(sovrapposte(10, 10, a, c.bx + 10, c.by + 10, b), c.sovrapposte)
          << "b at " << c.bx << "," << c.by;
      EXPECT_EQ(sovrapposte(c.bx + 10, c.by + 10, b, 10, 10, a), c.sovrapposte) << "swapped";
   }
}

TEST_F(Missile, ContactTakesTheShipOutEvenWhenTheEnemyExplodes)
{
   prepara(edizionepiena);
   gioco.mortocattivo = 0;
   gioco.xcattivo = gioco.x + 251;  // touching edge to edge
   gioco.ycattivo = gioco.y;
   collisione();
   EXPECT_EQ(gioco.morto, 0);
   EXPECT_EQ(gioco.suono1, 1);
   collisione();  // a lasting contact sounds its cue once
   const Suonato *segnali;
   EXPECT_EQ(segnalisuonati(&segnali), 1);
}

TEST_F(Missile, TheDockedMissileHitsToo)
{
   // In the mini edition the docked missile pokes 5 pixels past the ship's
   // box: an enemy there is hit without touching the ship.
   prepara(edizionemini);
   gioco.x = 100;
   gioco.y = 100;
   missile();
   EXPECT_EQ(gioco.xmiss, 125);
   EXPECT_EQ(gioco.ymiss, 115);
   gioco.xcattivo = 133;
   gioco.ycattivo = 100;
   collisione();
   cattivocolpito();
   EXPECT_EQ(gioco.morto, 1);
   EXPECT_EQ(gioco.mortocattivo, 0);
   EXPECT_EQ(gioco.fuoco, 0);
}

TEST_F(Missile, AFlightEndsPastTheRightEdgeAndClearsTheFireGuard)
{
   prepara(edizionepiena);
   missile();  // docks at (160, 70)
   gioco.fuoco = 1;
   int ultimo = 0, voli = 0;
   while (gioco.fuoco == 1 && voli < 200) {
      ultimo = gioco.xmiss;
      missile();
      voli++;
   }
   EXPECT_EQ(ultimo, 1020);  // the last place it is drawn on screen
   EXPECT_EQ(gioco.xmiss, 1030);
   EXPECT_EQ(gioco.suono2, 0);
   const Suonato *segnali;
   ASSERT_EQ(segnalisuonati(&segnali), 1);  // one fire cue for the whole flight
   EXPECT_EQ(segnali[0].segnale, segnalefuoco);
}

TEST_F(Missile, AHitEndsTheFlightWithoutDockingAndTheEnemyScoresWhenItIsBack)
{
   prepara(edizionepiena);
   gioco.fuoco = 1;
   gioco.suono2 = 1;
   gioco.xmiss = 500;
   gioco.ymiss = 300;
   gioco.xcattivo = 540;
   gioco.ycattivo = 280;
   gioco.yconto = 2;
   gioco.xconto = 17;
   cattivocolpito();
   EXPECT_EQ(gioco.mortocattivo, 0);
   EXPECT_EQ(gioco.fuoco, 0);
   EXPECT_EQ(gioco.suono2, 0);
   EXPECT_EQ(gioco.suono4, 1);
   EXPECT_EQ(gioco.xmiss, 500);
   movimentonemico();  // an exploding enemy stands still
   EXPECT_EQ(gioco.xcattivo, 540);
   for (int i = 0; i < 201; i++)  // the explosion's frames
      esplcattivo();
   EXPECT_EQ(gioco.contapunti, 0);
   esplcattivo();  // the 202nd frame: back at the start, one point
   EXPECT_EQ(gioco.contapunti, 1);
   EXPECT_EQ(gioco.mortocattivo, 1);
   EXPECT_EQ(gioco.xcattivo, 911);
   EXPECT_EQ(gioco.ycattivo, 30);
   EXPECT_EQ(gioco.yconto, 2);  // still diving
   EXPECT_EQ(gioco.xconto, 17);
   EXPECT_EQ(gioco.suono4, 0);
}

TEST_F(Missile, TheMiniEnemyComesBackWithoutAPoint)
{
   prepara(edizionemini);
   gioco.mortocattivo = 0;
   for (int i = 0; i < 202; i++)  // 201 frames of explosion, then the respawn
      esplcattivo();
   EXPECT_EQ(gioco.mortocattivo, 1);
   EXPECT_EQ(gioco.xcattivo, 360);
   EXPECT_EQ(gioco.ycattivo, 10);
   EXPECT_EQ(gioco.contapunti, 0);
}

TEST_F(Missile, AResetEndsBothExplosionsAndPutsEverythingBack)
{
   prepara(edizionepiena);
   gioco.morto = gioco.mortocattivo = 0;
   gioco.tempesplgioc = 57;
   gioco.tempesplcattivo = 120;
   gioco.xscroll = -300;
   gioco.contapunti = 9;
   gioco.vite = 0;
   gioco.xmiss = 700;
   nuovapartita();
   EXPECT_EQ(gioco.morto, 1);
   EXPECT_EQ(gioco.mortocattivo, 1);
   EXPECT_EQ(gioco.tempesplgioc, 0);
   EXPECT_EQ(gioco.tempesplcattivo, 0);
   EXPECT_EQ(gioco.xscroll, -300);  // the backdrop goes on where it stood
   EXPECT_EQ(gioco.contapunti, 0);
   EXPECT_EQ(gioco.vite, 3);
   EXPECT_EQ(gioco.xmiss, 0);
   EXPECT_EQ(gioco.go, 1);
}

// A game over whose reset falls while the enemy explodes: its hit cue's
// guard, set by the hit, would be cleared only by the end of that explosion,
// which the reset cuts short; the new game's first hit sounds all the same.
TEST_F(Missile, TheFirstHitAfterAResetDuringAnExplosionSoundsItsCue)
{
   prepara(edizionepiena);
   auto colpisci = [] {
      gioco.xcattivo = gioco.xmiss = 500;
      gioco.ycattivo = gioco.ymiss = 300;
      dimenticasegnali();
      cattivocolpito();
      const Suonato *suonati;
      const int n = segnalisuonati(&suonati);
      return n == 1 && suonati[0].segnale == segnalecolpo;
   };
   ASSERT_TRUE(colpisci());
   for (int i = 0; i < 50; i++)
      esplcattivo();
   ASSERT_EQ(gioco.mortocattivo, 0);
   gioco.vite = 0;
   gioco.fine = 201;  // the last frame of "GAME OVER"
   gameover();
   ASSERT_EQ(gioco.vite, 3);
   EXPECT_TRUE(colpisci()) << "the first hit of the new game is silent";
}

// Each edition's boxes, edge by edge: an enemy touching the ship's box (or
// the missile's) at an edge counts, one pixel further does not. The boxes
// are written out here as the game is played, not read from its table.
TEST_F(Missile, EveryBoxCountsUpToItsEdgesInEveryEdition)
{
   const struct {
      const Edizione *ed;
      Scatola nave, cattivo, missile;
   } edizioni[] = {
       {&edizionepiena, {251, 83}, {210, 113}, {50, 26}},
       {&edizionepiatta, {251, 83}, {210, 113}, {50, 26}},
       {&edizionemini, {30, 20}, {40, 31}, {10, 5}},
   };
   for (const auto &e : edizioni) {
      // Where the enemy stands around a box at (100, 100): past each edge.
      const auto bordi = [](Scatola s, Scatola c) {
         return std::vector<std::pair<int, int>>{
             {100 + s.larghezza, 100},
             {100 - c.larghezza, 100},
             {100, 100 + s.altezza},
             {100, 100 - c.altezza},
         };
      };
      const struct {
         const char *nome;
         Scatola scatola;
         int *xo, *yo;
         void (*prova)();
         int *esito;
      } oggetti[] = {
          {"ship", e.nave, &gioco.x, &gioco.y, collisione, &gioco.morto},
          {"missile", e.missile, &gioco.xmiss, &gioco.ymiss, cattivocolpito, &gioco.mortocattivo},
      };
      for (const auto &o : oggetti)
         for (const auto &[xc, yc] : bordi(o.scatola, e.cattivo))
            for (int oltre : {0, 1}) {
               prepara(*e.ed);
               *o.xo = *o.yo = 100;
               gioco.xcattivo = xc + (xc > 100 ? oltre : xc < 100 ? -oltre : 0);
               gioco.ycattivo = yc + (yc > 100 ? oltre : yc < 100 ? -oltre : 0);
               o.prova();
               EXPECT_EQ(*o.esito, oltre) << e.ed->nome << " " << o.nome << " enemy at "
                                          << gioco.xcattivo << "," << gioco.ycattivo;
               TearDown();
            }
   }
}

// Docked, the missile sits at the ship's nose; launched, it flies on until
// it is past the end-of-flight x, wherever the ship stood.
TEST_F(Missile, TheMissileDocksAtTheNoseAndFliesToTheLastPixel)
{
   const struct {
      const Edizione *ed;
      int xnave, xmuso, ymuso, ultimo, fine;
   } casi[] = {
       {&edizionepiena, 10, 160, 70, 1020, 1030},
       {&edizionepiena, 3, 153, 70, 1023, 1033},  // drawn at 1023 itself
       {&edizionepiena, 4, 154, 70, 1014, 1024},
       {&edizionemini, 10, 35, 45, 319, 320},
       {&edizionemini, 300, 325, 45, 325, 326},  // docked past the edge
   };
   for (const auto &c : casi) {
      prepara(*c.ed);
      gioco.x = c.xnave;
      missile();
      EXPECT_EQ(gioco.xmiss, c.xmuso) << c.ed->nome << " ship at " << c.xnave;
      EXPECT_EQ(gioco.ymiss, c.ymuso) << c.ed->nome;
      gioco.fuoco = 1;
      int ultimo = 0;
      for (int voli = 0; gioco.fuoco == 1 && voli < 2000; voli++) {
         ultimo = gioco.xmiss;
         missile();
      }
      EXPECT_EQ(ultimo, c.ultimo) << c.ed->nome << " ship at " << c.xnave;
      EXPECT_EQ(gioco.xmiss, c.fine) << c.ed->nome << " ship at " << c.xnave;
      TearDown();
   }
}

// The four cues, each in the scene that sounds it, with the sample it plays.
struct Scena {
   const char *nome;
   void (*scena)();
   SAMPLE *StatoGioco::*campione;
};
const Scena scene[] = {
    {"fire",
     [] {
        gioco.fuoco = 1;
        missile();
     },
     &StatoGioco::suono},
    {"life lost",
     [] {
        gioco.xcattivo = gioco.x;
        gioco.ycattivo = gioco.y;
        collisione();
     },
     &StatoGioco::vitameno},
    {"game over",
     [] {
        gioco.vite = 0;
        gameover();
     },
     &StatoGioco::gameov},
    {"enemy hit",
     [] {
        gioco.xcattivo = gioco.xmiss = 500;
        gioco.ycattivo = gioco.ymiss = 300;
        cattivocolpito();
     },
     &StatoGioco::gameov},
};

// Each cue plays its own sample, once however many frames ask for it.
TEST_F(Missile, EachCuePlaysItsOwnSampleOnce)
{
   for (const Scena &c : scene) {
      prepara(edizionepiena);
      SAMPLE fuoco{}, fine{}, vita{}, morto{};
      gioco.suono = &fuoco;
      gioco.gameov = &fine;
      gioco.vitameno = &vita;
      gioco.nemicomorto = &morto;
      int volte = 0;
      for (int f = 0; f < 50; f++) {  // the scene held for 50 frames
         dimenticasegnali();
         c.scena();
         const Suonato *suonati;
         const int n = segnalisuonati(&suonati);
         for (int i = 0; i < n; i++)
            EXPECT_EQ(suonati[i].campione, gioco.*c.campione) << c.nome;
         volte += n;
      }
      EXPECT_EQ(volte, 1) << c.nome;
      TearDown();
   }
}

// Through the game's own sound start-up on that card, each cue sounds once
// and is over when its sample is: the blocks after it are silent.
TEST_F(Missile, EachCueSoundsForItsSampleAndThenStops)
{
   for (const Scena &c : scene) {
      prepara(edizionepiena);
      preparascheda();
      avviasuoni();
      // A tenth of a second of full-scale sound.
      SAMPLE *breve = create_sample(8, FALSE, frequenzascheda, frequenzascheda / 10);
      std::memset(breve->data, 0xff, breve->len);
      gioco.suono = gioco.gameov = gioco.vitameno = gioco.nemicomorto = breve;
      c.scena();
      EXPECT_GT(piccoscheda(), 1000) << c.nome << ": not heard";
      const int blocchi = frequenzascheda / 10 / bloccoscheda + 1;
      for (int i = 1; i < blocchi; i++)
         piccoscheda();
      int sonori = 0;
      for (int i = 0; i < 20; i++)
         sonori += piccoscheda() > 0;
      EXPECT_EQ(sonori, 0) << c.nome << ": still heard after its sample's end";
      TearDown();
      destroy_sample(breve);
   }
}

}  // namespace
