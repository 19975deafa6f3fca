// SPDX-License-Identifier: MIT
// The desktop programs' frame pacing, on a clock of the test's own: each
// frame due one period after the last, at the display's rate or 60.
#include <gtest/gtest.h>

#include "attesa.h"
#include "piattaforma.h"
#include "scrivania.h"

namespace {

using std::chrono::microseconds;

TEST(Attesa, TheRateIsTheDisplaysWhereItSaysOneAnd60Elsewhere)
{
   const struct {
      int hz, frequenza;
   } casi[] = {{0, 60},  {-1, 60},   {29, 60},   {30, 30}, {60, 60},
               {75, 75}, {144, 144}, {300, 300}, {301, 60}};
   for (const auto &c : casi) {
      EXPECT_EQ(frequenzadi(c.hz), c.frequenza) << c.hz;
      const orologio::duration periodo = preparaattesa(c.hz);
      EXPECT_EQ(std::chrono::duration_cast<microseconds>(periodo).count(), 1000000 / c.frequenza)
          << c.hz;
   }
}

// The real program's frames wait on this pacing.
TEST(Attesa, EachFrameIsDueOnePeriodAfterTheLast)
{
   EXPECT_EQ(piattaformadelsistema.attendifotogramma, aspettafotogramma);
   const orologio::duration periodo = preparaattesa(0);
   const orologio::time_point inizio{};
   orologio::time_point atteso = inizio, ora = inizio;
   // A frame that takes a third of a period: each one waits for its moment.
   for (int n = 0; n < 120; n++) {
      const orologio::time_point momento = battito(ora, atteso, periodo);
      ASSERT_EQ(momento, inizio + n * periodo) << n;
      ora = momento + periodo / 3;
   }
   // Late by most of a period: the beat holds, the next frame is not waited for.
   ora = atteso + periodo * 9 / 10;
   EXPECT_EQ(battito(ora, atteso, periodo), inizio + 120 * periodo);
   // After the title, seconds later: a new beat from then.
   ora += std::chrono::seconds(3);
   EXPECT_EQ(battito(ora, atteso, periodo), ora);
   EXPECT_EQ(battito(ora, atteso, periodo), ora + periodo);
}

}  // namespace
