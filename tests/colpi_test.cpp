// Hit tests, the missile's flight and the enemy's explosion.
#include "banco.h"
#include "giocatore.h"
#include "missile.h"
#include "nemico.h"
#include "stato.h"
#include "suoni.h"

namespace {

class Colpi : public Banco {};

TEST(Scatole, OverlapIncludesSharedEdges)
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

TEST_F(Colpi, ContactTakesTheShipOutEvenWhenTheEnemyExplodes)
{
   prepara(edizionepiena);
   gioco.mortocattivo = 0;
   gioco.xcattivo = gioco.x + 251;  // touching edge to edge
   gioco.ycattivo = gioco.y;
   collisione();
   EXPECT_EQ(gioco.morto, 0);
   EXPECT_EQ(gioco.suono1, 1);
   collisione();  // a lasting contact sounds its cue once
   const Segnale *segnali;
   EXPECT_EQ(segnalisuonati(&segnali), 1);
}

TEST_F(Colpi, TheDockedMissileHitsToo)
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

TEST_F(Colpi, AFlightEndsPastTheRightEdgeAndClearsTheFireGuard)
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
   const Segnale *segnali;
   ASSERT_EQ(segnalisuonati(&segnali), 1);  // one fire cue for the whole flight
   EXPECT_EQ(segnali[0], segnalefuoco);
}

TEST_F(Colpi, AHitEndsTheFlightWithoutDockingAndTheEnemyScoresWhenItIsBack)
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
   for (int i = 0; i < durataesplosione; i++)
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

TEST_F(Colpi, TheMiniEnemyComesBackWithoutAPoint)
{
   prepara(edizionemini);
   gioco.mortocattivo = 0;
   for (int i = 0; i <= durataesplosione; i++)
      esplcattivo();
   EXPECT_EQ(gioco.mortocattivo, 1);
   EXPECT_EQ(gioco.xcattivo, 360);
   EXPECT_EQ(gioco.ycattivo, 10);
   EXPECT_EQ(gioco.contapunti, 0);
}

TEST_F(Colpi, AResetEndsBothExplosionsAndPutsEverythingBack)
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

}  // namespace
