// SPDX-License-Identifier: MIT
// The enemy's own rule, with nothing in its way, through its wraps.
#include <gtest/gtest.h>

#include "banco.h"
#include "edizione.h"
#include "nemico.h"
#include "stato.h"

namespace {

class Nemico : public Pulito {};

TEST_F(Nemico, TheWrapKeepsTheAdvanceCount)
{
   const struct {
      const Edizione *ed;
      int xpartenza, ypartenza, xconto, xfineavanzata;
   } casi[] = {{&edizionepiena, 911, 30, 1, 755}, {&edizionemini, 360, 10, 10, 330}};
   for (const auto &c : casi) {
      edizione = c.ed;
      nuovapartita();
      int fotogrammi = 0;
      do {
         movimentonemico();
         fotogrammi++;
      } while (gioco.xcattivo != c.xpartenza && fotogrammi < 10000);
      EXPECT_EQ(gioco.ycattivo, c.ypartenza) << c.ed->nome;
      EXPECT_EQ(gioco.yconto, 3);
      EXPECT_EQ(gioco.xconto, c.xconto) << c.ed->nome;
      while (gioco.yconto == 3)
         movimentonemico();
      EXPECT_EQ(gioco.xcattivo, c.xfineavanzata) << c.ed->nome;
   }
}

// A climb turns into a dive, within the same frame, once it is at the top
// limit (30, or 10 in the mini edition) or above it; one pixel below the
// limit it climbs on. A dive turns into an advance once it is past the
// bottom limit (649, or 149). Climbs and dives from off the enemy's usual
// grid show the limit to the pixel.
TEST_F(Nemico, TheClimbAndTheDiveTurnExactlyAtTheirLimits)
{
   const struct {
      const Edizione *ed;
      int fase, y, ydopo, fasedopo;
   } casi[] = {
       {&edizionepiena, 1, 35, 31, 1},    // 31: climbs on
       {&edizionepiena, 1, 34, 34, 2},    // 30: turns, dives back to 34
       {&edizionepiena, 1, 31, 31, 2},    // 27: turns, 31
       {&edizionepiena, 2, 645, 649, 2},  // 649: dives on
       {&edizionepiena, 2, 646, 650, 3},  // 650: advances
       {&edizionemini, 1, 12, 11, 1},    {&edizionemini, 1, 11, 11, 2},  // 10: turns, 11
       {&edizionemini, 2, 148, 149, 2},  {&edizionemini, 2, 149, 150, 3},
   };
   for (const auto &c : casi) {
      edizione = c.ed;
      nuovapartita();
      gioco.xcattivo = 500;
      gioco.ycattivo = c.y;
      gioco.yconto = c.fase;
      movimentonemico();
      EXPECT_EQ(gioco.ycattivo, c.ydopo) << c.ed->nome << " from " << c.y;
      EXPECT_EQ(gioco.yconto, c.fasedopo) << c.ed->nome << " from " << c.y;
      EXPECT_EQ(gioco.xcattivo, c.fasedopo == 3 ? 500 - (c.ed == &edizionemini ? 1 : 4) : 500)
          << c.ed->nome << " from " << c.y;
   }
}

// The enemy wraps once its x is -210 or less (-50 in the mini edition),
// after the phase change: an advance that ends off the left edge starts a
// fresh one at the right.
TEST_F(Nemico, TheWrapComesAtItsXAndStartsAFreshAdvance)
{
   const struct {
      const Edizione *ed;
      int x, xdopo, ydopo, fasedopo;
   } casi[] = {
       {&edizionepiena, -205, -209, 650, 1},  // the box still covers column 0
       {&edizionepiena, -206, 911, 30, 3},
       {&edizionemini, -48, -49, 150, 1},
       {&edizionemini, -49, 360, 10, 3},
   };
   for (const auto &c : casi) {
      edizione = c.ed;
      nuovapartita();
      gioco.xcattivo = c.x;
      gioco.ycattivo = c.ed == &edizionemini ? 150 : 650;
      gioco.yconto = 3;
      gioco.xconto = 39;  // the last frame of the advance
      movimentonemico();
      EXPECT_EQ(gioco.xcattivo, c.xdopo) << c.ed->nome << " from " << c.x;
      EXPECT_EQ(gioco.ycattivo, c.ydopo) << c.ed->nome << " from " << c.x;
      EXPECT_EQ(gioco.yconto, c.fasedopo) << c.ed->nome << " from " << c.x;
      EXPECT_EQ(gioco.xconto, 0) << c.ed->nome << " from " << c.x;
   }
}

}  // namespace
