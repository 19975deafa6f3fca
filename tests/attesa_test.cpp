// SPDX-License-Identifier: MIT
// The desktop programs' frame pacing, on a clock of the test's own: each
// frame due one period after the last, 60 a second whatever rate the
// display reports.
#include <allegro.h>
#include <allegro/internal/aintern.h>  // _set_current_refresh_rate

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>

#include "comandi.h"
#include "edizione.h"
#include "finestra.h"
#include "piattaforma.h"
#include "scrivania.h"

namespace {

using std::chrono::microseconds;

// A display that reports `frequenza` Hz, as Allegro's driver sets it when it
// makes the window (DirectDraw tells it the monitor's).
int frequenzafinta = 0;

bool creafinta(int larghezza, int altezza, bool)
{
   if (screen)
      destroy_bitmap(screen);
   screen = create_bitmap(larghezza, altezza);
   _set_current_refresh_rate(frequenzafinta);
   return screen != nullptr;
}

void nulla() {}
void spaziofinto(int &larghezza, int &altezza)
{
   larghezza = 1280;
   altezza = 1000;
}

const Stanzafinestra finestrafinta = {nullptr, creafinta, nulla, spaziofinto, false, nulla};

// Allegro without a display, for a window of memory.
class Attesa : public ::testing::Test {
 protected:
   void SetUp() override
   {
      ASSERT_EQ(install_allegro(SYSTEM_NONE, &errno, std::atexit), 0);
      set_color_depth(32);
   }
   void TearDown() override
   {
      allegro_exit();  // the window's own bitmaps go with Allegro
      screen = nullptr;
      keyboard_lowlevel_callback = nullptr;
   }
};

// The game's speeds are steps a frame: a display of 144 Hz paced at its
// own rate played everything 2.4 times too fast.
TEST_F(Attesa, EveryDisplayIsPlayedAt60FramesASecond)
{
   for (int hz : {0, 50, 60, 75, 100, 120, 144, 165, 200}) {
      frequenzafinta = hz;
      ASSERT_TRUE(aprischermoscrivania(edizionemini, finestrafinta)) << hz;
      ASSERT_EQ(get_refresh_rate(), hz);
      EXPECT_EQ(std::chrono::duration_cast<microseconds>(periodo()).count(), 1000000 / 60) << hz;
   }
}

// Every room's frames wait on this beat.
TEST_F(Attesa, EachFrameIsDueOnePeriodAfterTheLast)
{
   preparaintervallo(intervalloscrivania);
   const orologio::duration durata = periodo();
   const orologio::time_point inizio{};
   orologio::time_point atteso = inizio, ora = inizio;
   // A frame that takes a third of a period: each one waits for its moment.
   for (int n = 0; n < 120; n++) {
      const orologio::time_point momento = battito(ora, atteso, durata);
      ASSERT_EQ(momento, inizio + n * durata) << n;
      ora = momento + durata / 3;
   }
   // Late by most of a period: the beat holds, the next frame is not waited for.
   ora = atteso + durata * 9 / 10;
   EXPECT_EQ(battito(ora, atteso, durata), inizio + 120 * durata);
   // After the title, seconds later: a new beat from then.
   ora += std::chrono::seconds(3);
   EXPECT_EQ(battito(ora, atteso, durata), ora);
   EXPECT_EQ(battito(ora, atteso, durata), ora + durata);
}

// What the desktop's wait found on the screen as it showed it, and how many
// times it slept.
int mostrato = -1, sonni = 0;
const Stanzaintervallo intervalloprova = {
    [](const char *, Sopra) { mostrato = getpixel(screen, 0, 0); },
    [] { sonni++; },
    [] {},
    [](bool) {},
    nullptr,
    1,
};

// The game copies its frame to the screen right after the frame's wait: the
// desktop's wait is held until that copy, so it shows the frame just copied
// and sleeps after it; the screen's own routines are back for the next copy.
TEST_F(Attesa, TheDesktopsWaitRunsRightAfterTheGamesCopyToTheScreen)
{
   mostrato = -1, sonni = 0;
   screen = create_bitmap(8, 4);
   BITMAP *fotogramma = create_bitmap(8, 4);
   clear_bitmap(screen);
   clear_to_color(fotogramma, makecol(1, 2, 3));
   preparaintervallo(intervalloprova);
   const GFX_VTABLE *propria = screen->vtable;
   attendicopia();
   EXPECT_EQ(sonni, 0) << "held until the copy";
   blit(fotogramma, screen, 0, 0, 0, 0, 8, 4);
   EXPECT_EQ(sonni, 1);
   EXPECT_EQ(mostrato, makecol(1, 2, 3)) << "the frame just copied is the one shown";
   EXPECT_EQ(screen->vtable, propria);
   blit(fotogramma, screen, 0, 0, 0, 0, 8, 4);
   EXPECT_EQ(sonni, 1) << "a copy of the game's own, with no wait before it, waits for nothing";
   destroy_bitmap(fotogramma);
   destroy_bitmap(screen);
   screen = nullptr;
}

}  // namespace
