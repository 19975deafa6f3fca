// SPDX-License-Identifier: MIT
// The desktop keyboard's taps, heard as Allegro's keyboard driver tells
// them: a key that went down and up between two looks is down for the next
// look and no longer; a key held across a look, or repeating while held, goes
// up when it goes up; a pad's hold and a tap's keep each other.
#include <allegro.h>

#include <gtest/gtest.h>

#include <string>

#include "ascolto.h"

namespace {

// What Allegro's driver does on an edge: key[] first, then the callback.
void premi(int k)
{
   key[k] = -1;
   keyboard_lowlevel_callback(k);
}

void lascia(int k)
{
   key[k] = 0;
   keyboard_lowlevel_callback(k | 0x80);
}

// Plays `copione` on SPACE: D down, U up, P a pad holds it, p the pad lets
// go, | a look. What each look left in key[], 1 down and 0 up.
std::string suona(const char *copione)
{
   std::string visto;
   for (const char *c = copione; *c; c++) {
      switch (*c) {
      case 'D':
         premi(KEY_SPACE);
         break;
      case 'U':
         lascia(KEY_SPACE);
         break;
      case 'P':
         tienidalpad(KEY_SPACE, true);
         break;
      case 'p':
         tienidalpad(KEY_SPACE, false);
         break;
      case '|':
         guardatastiera();
         visto += key[KEY_SPACE] ? '1' : '0';
         break;
      }
   }
   return visto;
}

TEST(Battute, ATapBetweenTwoLooksIsSeenByOneLookAndAHeldKeyAsItIsHeld)
{
   const struct {
      const char *copione, *visto, *caso;
   } casi[] = {
       {"DU|||", "100", "tapped between two looks"},
       {"|D|U||", "0100", "down across one look"},
       {"D||U||", "1100", "held across two looks"},
       {"DDD|D|DU||", "1100", "held, repeating, let go after a repeat"},
       {"DUDU||", "10", "tapped twice between two looks"},
       {"DU|DU||", "110", "tapped again while kept for a look"},
       {"DUD||U|", "110", "tapped, then held"},
       {"PDU||p|", "110", "tapped while a pad holds it"},
       {"DUPp||", "10", "a pad let go while a tap is kept"},
       {"P|DU|p|", "110", "a pad let go after a tap's look"},
   };
   for (const auto &c : casi) {
      keyboard_lowlevel_callback = nullptr;
      for (int k = 0; k < KEY_MAX; k++)
         key[k] = 0;
      ascolta();
      EXPECT_EQ(suona(c.copione), c.visto) << c.caso << ": " << c.copione;
   }
   keyboard_lowlevel_callback = nullptr;
}

}  // namespace
