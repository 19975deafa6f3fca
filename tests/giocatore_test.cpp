// SPDX-License-Identifier: MIT
// The ship: steering inside the limits, and its explosion.
#include "banco.h"
#include "giocatore.h"
#include "stato.h"

namespace {

struct Mossa {
   const Edizione *ed;
   int x, y;
   std::initializer_list<int> tasti;
   int xdopo, ydopo;
};

class Giocatore : public Banco {};

TEST_F(Giocatore, SteersOnItsGridAndStopsAtTheLimits)
{
   const Mossa mosse[] = {
       // full edition: 5-pixel grid, limits 0..773 and 0..685
       {&edizionepiena, 10, 30, {KEY_RIGHT}, 15, 30},
       {&edizionepiena, 770, 30, {KEY_RIGHT}, 773, 30},
       {&edizionepiena, 773, 30, {KEY_LEFT}, 768, 30},
       {&edizionepiena, 3, 30, {KEY_LEFT}, 0, 30},
       {&edizionepiena, 10, 684, {KEY_DOWN}, 10, 685},
       {&edizionepiena, 10, 2, {KEY_UP}, 10, 0},
       {&edizionepiena, 100, 100, {KEY_LEFT, KEY_RIGHT, KEY_UP, KEY_DOWN}, 100, 100},
       // opposite keys at the left and top: the clamp comes between them
       {&edizionepiena, 0, 30, {KEY_LEFT, KEY_RIGHT}, 5, 30},
       {&edizionepiena, 3, 30, {KEY_LEFT, KEY_RIGHT}, 5, 30},
       {&edizionepiena, 10, 0, {KEY_UP, KEY_DOWN}, 10, 5},
       {&edizionepiena, 773, 685, {KEY_LEFT, KEY_RIGHT, KEY_UP, KEY_DOWN}, 773, 685},
       // mini edition: 2-pixel steps, the box may reach past the right edge
       {&edizionemini, 298, 30, {KEY_RIGHT}, 300, 30},
       {&edizionemini, 300, 30, {KEY_RIGHT}, 300, 30},
       {&edizionemini, 178, 178, {KEY_DOWN}, 178, 180},
       {&edizionemini, 0, 0, {KEY_LEFT, KEY_RIGHT, KEY_UP, KEY_DOWN}, 2, 2},
       {&edizionemini, 150, 90, {KEY_LEFT, KEY_RIGHT}, 150, 90},
   };
   for (const Mossa &m : mosse) {
      prepara(*m.ed);
      gioco.x = m.x;
      gioco.y = m.y;
      tieni(m.tasti);
      movimentotasti();
      EXPECT_EQ(gioco.x, m.xdopo) << m.ed->nome << " from " << m.x << "," << m.y;
      EXPECT_EQ(gioco.y, m.ydopo) << m.ed->nome << " from " << m.x << "," << m.y;
      TearDown();
   }
}

TEST_F(Giocatore, SpaceArmsTheMissileOnlyWhileTheShipIsInPlay)
{
   prepara(edizionepiena);
   tieni({KEY_SPACE, KEY_RIGHT});
   gioco.morto = 0;
   movimentotasti();
   EXPECT_EQ(gioco.fuoco, 0);
   EXPECT_EQ(gioco.x, 10);
   gioco.morto = 1;
   movimentotasti();
   EXPECT_EQ(gioco.fuoco, 1);
   EXPECT_EQ(gioco.x, 15);
}

// Runs the explosion routine until the ship is back; returns the frames.
int esplodifinoalritorno()
{
   int n = 0;
   do {
      esplgioc();
      n++;
   } while (gioco.morto == 0 && n < 1000);
   return n;
}

TEST_F(Giocatore, ExplodesFor201FramesAndComesBackWithALifeLess)
{
   prepara(edizionepiena);
   gioco.x = 400;
   gioco.y = 300;
   gioco.morto = 0;
   gioco.suono1 = 1;
   for (int i = 1; i <= 201; i++) {
      clear_bitmap(gioco.buf);
      esplgioc();
      ASSERT_EQ(gioco.tempesplgioc, i);
      ASSERT_EQ(punto(400, 300), arancio) << "frame " << i;
   }
   EXPECT_EQ(gioco.vite, 3);  // the life goes at the respawn, not at the contact
   clear_bitmap(gioco.buf);
   esplgioc();
   EXPECT_EQ(punto(400, 300), 0);  // the respawn frame draws nothing
   EXPECT_EQ(gioco.x, 10);
   EXPECT_EQ(gioco.y, 30);
   EXPECT_EQ(gioco.morto, 1);
   EXPECT_EQ(gioco.tempesplgioc, 0);
   EXPECT_EQ(gioco.vite, 2);
   EXPECT_EQ(gioco.suono1, 0);
}

TEST_F(Giocatore, TheMiniShipComesBackWithoutLosingALife)
{
   prepara(edizionemini);
   gioco.morto = 0;
   gioco.x = 100;
   EXPECT_EQ(esplodifinoalritorno(), 202);  // 201 frames, back in the 202nd
   EXPECT_EQ(gioco.x, 10);
   EXPECT_EQ(gioco.y, 30);
   EXPECT_EQ(gioco.vite, 3);
}

}  // namespace
