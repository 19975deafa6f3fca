// SPDX-License-Identifier: MIT
// The desktop's pads through Allegro's own Linux joystick driver, reading a
// device this test provides: a named pipe that the preloaded finto library
// makes answer as the kernel's joystick device does, into which the test
// writes the js_event records a pad sends. Headless: the null system
// driver is lent Linux's joystick drivers, and the game's frames run on the
// desktop's pad reading.
#include <allegro.h>
#include <allegro/platform/aintunix.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "ascolto.h"
#include "banco.h"
#include "comandi.h"
#include "fotogramma.h"
#include "pad.h"
#include "padlinux.h"
#include "piattaforma.h"
#include "schermo.h"
#include "stato.h"

namespace {

_DRIVER_INFO *pilotilinux()
{
   return _linux_joystick_driver_list;
}

// The keys a pad can hold that are down, as the replay writes them.
std::string giu()
{
   std::string s;
   const std::pair<int, char> nomi[] = {{KEY_LEFT, 'L'}, {KEY_RIGHT, 'R'}, {KEY_UP, 'U'},
                                        {KEY_DOWN, 'D'}, {KEY_SPACE, 'S'}, {KEY_ESC, 'E'}};
   for (auto [k, c] : nomi)
      if (key[k])
         s += c;
   return s;
}

// A key pressed and let go on the keyboard, as Allegro's keyboard handlers
// do it: key[] first, then the low-level callback.
void tastiera(int k, bool premuto)
{
   key[k] = premuto ? -1 : 0;
   if (keyboard_lowlevel_callback)
      keyboard_lowlevel_callback(premuto ? k : k | 0x80);
}

// The kernel's js_event record and its kinds (linux/joystick.h, whose key
// names would hide Allegro's).
struct js_event {
   uint32_t time;
   int16_t value;
   uint8_t type, number;
};
const uint8_t JS_EVENT_BUTTON = 0x01, JS_EVENT_AXIS = 0x02, JS_EVENT_INIT = 0x80;

struct Evento {
   uint8_t tipo, numero;
   int16_t valore;
};

class Pad : public Banco {
 protected:
   std::string cartella, dispositivi[2];  // the devices of the first pad and a second one
   int scritture[2] = {-1, -1};

   // The pad `modello` plugged in as the device the configuration names.
   void collega(const char *modello, bool collegato = true, const Stanzapad &stanza = padlinux)
   {
      setenv("AEROLLA_PADFINTO", modello, 1);
      prepara(edizionepiena);
      system_none.joystick_drivers = pilotilinux;
      char modello_cartella[] = "/tmp/aerolla-pad-XXXXXX";
      ASSERT_NE(mkdtemp(modello_cartella), nullptr);
      cartella = modello_cartella;
      for (int n : {0, 1}) {
         dispositivi[n] = cartella + "/js" + std::to_string(n);
         set_config_string("joystick", ("joystick_device_" + std::to_string(n)).c_str(),
                           dispositivi[n].c_str());
      }
      if (collegato)
         innesta();
      avviapad(stanza);
      if (!collegato)
         return;
      ASSERT_EQ(padinuso(), 1);
      apriscrittura();
   }

   // The writing end of pad n's device opens once the program reads it.
   void apriscrittura(int n = 0)
   {
      scritture[n] = open(dispositivi[n].c_str(), O_WRONLY | O_NONBLOCK);
      ASSERT_GE(scritture[n], 0);
      // What the kernel sends a new reader: every axis at rest, a trigger
      // at the bottom of its travel.
      for (int a = 0; a < joy[n].num_sticks * 2; a++)
         manda({JS_EVENT_AXIS | JS_EVENT_INIT, uint8_t(a), int16_t(a == 2 || a == 5 ? -32767 : 0)},
               n);
   }

   // Pad n's device node made, as the kernel makes it when a pad is plugged in.
   void innesta(int n = 0) { ASSERT_EQ(mkfifo(dispositivi[n].c_str(), 0600), 0); }

   // Pad n pulled out: the kernel hangs up and takes the node away.
   void estrai(int n = 0)
   {
      stacca(n);
      unlink(dispositivi[n].c_str());
   }

   // Looks at the pads as the frames do until `fatto` (30 s at most, against
   // a hang).
   void finche(bool (*fatto)())
   {
      for (auto fine = std::chrono::steady_clock::now() + std::chrono::seconds(30);
           !fatto() && std::chrono::steady_clock::now() < fine;) {
         std::this_thread::sleep_for(std::chrono::milliseconds(5));
         leggipad(false);
      }
   }

 public:
   void manda(Evento e, int n = 0)
   {
      js_event j = {0, e.valore, e.tipo, e.numero};
      ASSERT_EQ(write(scritture[n], &j, sizeof j), ssize_t(sizeof j));
   }

 protected:
   // Sends `eventi` and looks at the pads and the keys as the title's wait
   // does (`titolo`, where Start holds SPACE) or a frame's.
   std::string dopo(const std::vector<Evento> &eventi, bool titolo = true)
   {
      for (const Evento &e : eventi)
         manda(e);
      leggipad(titolo);
      guardatastiera();
      return giu();
   }

   void stacca(int n = 0)
   {
      close(scritture[n]);
      scritture[n] = -1;
   }

   void TearDown() override
   {
      for (int n : {0, 1}) {
         if (scritture[n] >= 0)
            close(scritture[n]);
         scritture[n] = -1;
         if (!dispositivi[n].empty())
            unlink(dispositivi[n].c_str());
      }
      if (!cartella.empty())
         rmdir(cartella.c_str());
      keyboard_lowlevel_callback = nullptr;
      system_none.joystick_drivers = nullptr;
      Banco::TearDown();
   }
};

Evento pulsante(int n, bool giu)
{
   return {JS_EVENT_BUTTON, uint8_t(n), int16_t(giu)};
}
Evento asse(int n, int valore)
{
   return {JS_EVENT_AXIS, uint8_t(n), int16_t(valore)};
}

// One control of one pad: what pressing it sends, what letting go sends,
// and the keys held meanwhile.
struct Caso {
   const char *modello, *comando;
   std::vector<Evento> premi, lascia;
   const char *tasti;
};

// Every pad's controls, by the numbers each kind of pad gives them.
std::vector<Caso> casi()
{
   std::vector<Caso> c;
   for (const char *m : {"xbox", "muto", "dualshock"}) {
      const bool ps = std::string(m) == "dualshock";
      c.push_back({m, "A", {pulsante(0, 1)}, {pulsante(0, 0)}, "S"});
      c.push_back({m, "B", {pulsante(1, 1)}, {pulsante(1, 0)}, ""});
      c.push_back({m, "Start", {pulsante(ps ? 9 : 7, 1)}, {pulsante(ps ? 9 : 7, 0)}, "S"});
      c.push_back({m, "Back", {pulsante(ps ? 8 : 6, 1)}, {pulsante(ps ? 8 : 6, 0)}, "E"});
      c.push_back({m, "right trigger pulled", {asse(5, 16000)}, {asse(5, -32767)}, "S"});
      c.push_back({m, "right trigger touched", {asse(5, -16000)}, {asse(5, -32767)}, ""});
      c.push_back({m, "left trigger", {asse(2, 32767)}, {asse(2, -32767)}, ""});
      c.push_back({m, "d-pad left", {asse(6, -32767)}, {asse(6, 0)}, "L"});
      c.push_back({m, "d-pad right", {asse(6, 32767)}, {asse(6, 0)}, "R"});
      c.push_back({m, "d-pad up", {asse(7, -32767)}, {asse(7, 0)}, "U"});
      c.push_back({m,
                   "d-pad down and left",
                   {asse(7, 32767), asse(6, -32767)},
                   {asse(7, 0), asse(6, 0)},
                   "LD"});
      c.push_back({m, "stick a fifth right", {asse(0, 6500)}, {asse(0, 0)}, ""});
      c.push_back({m, "stick a third right", {asse(0, 11000)}, {asse(0, 0)}, "R"});
      c.push_back({m, "stick a third up", {asse(1, -11000)}, {asse(1, 0)}, "U"});
      c.push_back(
          {m, "right stick", {asse(3, 32767), asse(4, 32767)}, {asse(3, 0), asse(4, 0)}, ""});
   }
   c.push_back({"dualshock", "R2 as a button", {pulsante(7, 1)}, {pulsante(7, 0)}, "S"});
   c.push_back({"dualshock", "L2 as a button", {pulsante(6, 1)}, {pulsante(6, 0)}, ""});
   c.push_back({"croce", "A", {pulsante(0, 1)}, {pulsante(0, 0)}, "S"});
   c.push_back({"croce", "Back", {pulsante(6, 1)}, {pulsante(6, 0)}, "E"});
   c.push_back({"croce", "d-pad up", {pulsante(11, 1)}, {pulsante(11, 0)}, "U"});
   c.push_back({"croce", "d-pad down", {pulsante(12, 1)}, {pulsante(12, 0)}, "D"});
   c.push_back({"croce", "d-pad left", {pulsante(13, 1)}, {pulsante(13, 0)}, "L"});
   c.push_back({"croce",
                "d-pad right and A",
                {pulsante(14, 1), pulsante(0, 1)},
                {pulsante(14, 0), pulsante(0, 0)},
                "RS"});
   c.push_back({"croce", "right trigger pulled", {asse(5, 32767)}, {asse(5, -32767)}, "S"});
   return c;
}

TEST_F(Pad, EveryPadsControlsHoldTheirKeysAndLetGo)
{
   std::string ultimo;
   for (const Caso &c : casi()) {
      if (ultimo != c.modello) {
         if (!ultimo.empty())
            TearDown();
         collega(c.modello);
         ultimo = c.modello;
      }
      SCOPED_TRACE(std::string(c.modello) + ": " + c.comando);
      EXPECT_EQ(dopo(c.premi), c.tasti);
      EXPECT_EQ(dopo(c.lascia), "");
   }
}

// A key is down while the keyboard or the pad holds it; letting go of one
// leaves the other's hold, in either order.
TEST_F(Pad, KeyboardAndPadHoldTheSameKeyTogether)
{
   collega("xbox");
   tastiera(KEY_RIGHT, true);
   EXPECT_EQ(dopo({asse(6, 32767)}), "R");
   tastiera(KEY_RIGHT, false);
   EXPECT_EQ(giu(), "R");
   EXPECT_EQ(dopo({}), "R");
   EXPECT_EQ(dopo({asse(6, 0)}), "");

   EXPECT_EQ(dopo({pulsante(0, 1)}), "S");
   tastiera(KEY_SPACE, true);
   EXPECT_EQ(dopo({pulsante(0, 0)}), "S");
   tastiera(KEY_SPACE, false);
   EXPECT_EQ(dopo({}), "");
}

// The window listens before the pad (its own keys, F11): with the pad
// plugged in, it still hears every press, and the pad still holds its keys.
TEST_F(Pad, TheWindowsKeysAreStillHeard)
{
   ascolta();
   collega("xbox");
   tastiera(KEY_F11, true);
   tastiera(KEY_F11, false);
   EXPECT_TRUE(cambiochiesto());
   EXPECT_FALSE(cambiochiesto());
   EXPECT_EQ(dopo({pulsante(0, 1)}), "S");
}

// A key pressed on the keyboard between two frames is not undone by the
// pad's reading, which touches only what the pad changed.
TEST_F(Pad, TheKeyboardsOtherKeysAreLeftAlone)
{
   collega("xbox");
   EXPECT_EQ(dopo({asse(6, -32767)}), "L");
   tastiera(KEY_UP, true);
   tastiera(KEY_ESC, true);
   EXPECT_EQ(dopo({}), "LUE");
   EXPECT_EQ(dopo({asse(6, 0)}), "UE");
   tastiera(KEY_UP, false);
   tastiera(KEY_ESC, false);
   EXPECT_EQ(dopo({}), "");
}

// Start starts at the title and pauses in play, each by where its press
// began: held from the title into play it holds SPACE on and pauses nothing;
// pressed again in play it pauses, and once more resumes, holding no key.
TEST_F(Pad, StartPausesOnlyAPressBegunInPlay)
{
   collega("xbox");
   azzeracomandi();
   EXPECT_EQ(dopo({pulsante(7, 1)}, true), "S");
   EXPECT_EQ(dopo({}, false), "S") << "a press begun at the title";
   EXPECT_FALSE(guardacomandi());
   EXPECT_EQ(dopo({pulsante(7, 0)}, false), "");
   EXPECT_EQ(dopo({pulsante(7, 1)}, false), "") << "Start in play fired";
   EXPECT_TRUE(guardacomandi()) << "Start in play did not pause";
   EXPECT_EQ(dopo({}, false), "");
   EXPECT_TRUE(guardacomandi()) << "Start held counts once";
   dopo({pulsante(7, 0)}, false);
   dopo({pulsante(7, 1)}, false);
   EXPECT_FALSE(guardacomandi()) << "Start again did not resume";
   azzeracomandi();
}

TEST_F(Pad, AnUnpluggedPadLetsGoOfWhatItHeld)
{
   collega("xbox");
   tastiera(KEY_UP, true);
   EXPECT_EQ(dopo({asse(6, 32767), pulsante(0, 1)}), "RUS");
   stacca();
   leggipad(false);
   EXPECT_EQ(giu(), "U");  // the keyboard's key stays
   leggipad(false);
   EXPECT_EQ(giu(), "U");
}

TEST_F(Pad, WithNoPadNothingChanges)
{
   collega("xbox", false);
   EXPECT_EQ(padinuso(), 0);
   EXPECT_EQ(std::string(allegro_error), "");
   EXPECT_EQ(keyboard_lowlevel_callback, nullptr);
   tastiera(KEY_LEFT, true);
   leggipad(false);
   EXPECT_EQ(giu(), "L");
}

// A pad plugged in after the start plays once the pads are looked at again;
// unplugged and plugged back in, it plays again. The window listened first,
// and the keyboard's key held meanwhile outlives every new installation.
TEST_F(Pad, APadPluggedInLaterPlaysAndPlaysAgainWhenPluggedBack)
{
   ascolta();
   collega("xbox", false);
   tastiera(KEY_UP, true);
   for (int volta = 1; volta <= 2; volta++) {
      SCOPED_TRACE("plugged in, time " + std::to_string(volta));
      innesta();
      finche([] { return padinuso() == 1; });
      ASSERT_EQ(padinuso(), 1);
      apriscrittura();
      EXPECT_EQ(dopo({pulsante(0, 1), asse(6, -32767)}), "LUS");
      estrai();
      leggipad(false);
      EXPECT_EQ(giu(), "U") << "the pad pulled out let go";
      finche([] { return padinuso() == 0; });
      EXPECT_EQ(padinuso(), 0);
      EXPECT_EQ(giu(), "U");
   }
   SCOPED_TRACE("pulled out and straight back in, the node made again before a look");
   innesta();
   finche([] { return padinuso() == 1; });
   apriscrittura();
   static int volte;
   volte = installazioni();
   estrai();
   innesta();
   finche([] { return installazioni() > volte; });
   ASSERT_EQ(installazioni(), volte + 1) << "the hang-up alone did not bring the pad back";
   apriscrittura();
   EXPECT_EQ(dopo({pulsante(0, 1)}), "US");
   tastiera(KEY_UP, false);
   EXPECT_EQ(dopo({pulsante(0, 0)}), "");
   EXPECT_EQ(std::string(allegro_error), "");
}

// Two pads play together, the second plugged in while the first plays. What
// a pad held is let go when it is pulled out, whether the read straight
// after it sees the hang-up or a look for new pads comes first (one is due
// every `ognisguardo`: about one unplug in fifteen frames of play); the
// keyboard's key stays, and the other pad's hold too until a look installs
// the driver again, which lets go of every pad until each tells its state
// anew (the kernel does so to each new reader).
TEST_F(Pad, TwoPadsPlayAndEachPulledOutLetsGoOfWhatItHeld)
{
   const struct {
      int estratto;
      bool guardaprima;  // the look for new pads is due at the read
      const char *resta;
   } casi[] = {{1, false, "LU"}, {1, true, "U"}, {0, false, "US"}, {0, true, "U"}};
   for (const auto &c : casi) {
      SCOPED_TRACE("pad " + std::to_string(c.estratto) + " pulled out" +
                   (c.guardaprima ? ", a look due" : ", read at once"));
      collega("xbox");
      tastiera(KEY_UP, true);
      innesta(1);
      finche([] { return padinuso() == 2; });
      ASSERT_EQ(padinuso(), 2) << "the second pad plugged in was not found";
      apriscrittura(1);
      manda(pulsante(0, 1), 1);
      EXPECT_EQ(dopo({asse(6, -32767)}), "LUS");
      estrai(c.estratto);
      if (c.guardaprima)
         std::this_thread::sleep_for(std::chrono::milliseconds(ognisguardo + 1));
      leggipad(false);
      EXPECT_EQ(giu(), c.resta);
      tastiera(KEY_UP, false);
      TearDown();
   }
}

// The room's mark, counted: how often the pads are looked at again.
int impronte = 0;
unsigned contata()
{
   impronte++;
   return padlinux.impronta();
}
const Stanzapad contando = {padlinux.descrivi, padlinux.presente, contata};

// With no pad, the frames look at the set of pads a few times a second, no
// more, never install the driver again while it stays as it was, and say
// nothing.
TEST_F(Pad, WithNoPadTheSetIsLookedAtAFewTimesASecondSilently)
{
   testing::internal::CaptureStderr();
   impronte = 0;
   collega("xbox", false, contando);
   const int prima = installazioni(), allinizio = impronte;
   const auto inizio = std::chrono::steady_clock::now();
   int letture = 0;
   while (std::chrono::steady_clock::now() - inizio < std::chrono::milliseconds(4 * ognisguardo)) {
      leggipad(false);
      letture++;
   }
   const double trascorsi =
       std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inizio).count();
   const int sguardi = impronte - allinizio;
   std::printf("%d reads of the pads in %.0f ms, %d looks at the set\n", letture, trascorsi,
               sguardi);
   EXPECT_GE(sguardi, 1);
   EXPECT_LE(sguardi, int(trascorsi / ognisguardo) + 1);
   EXPECT_EQ(installazioni(), prima);
   EXPECT_EQ(padinuso(), 0);
   EXPECT_EQ(keyboard_lowlevel_callback, nullptr);
   EXPECT_EQ(std::string(allegro_error), "");
   EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// The game's frames on the desktop's pad reading: the frame's wait reads the
// pads, the title's wait too.
int sguardi = 0;
void (*alterzosguardo)() = nullptr;  // what the pad does while the title waits
Pad *questa = nullptr;
bool titolo()
{
   if (++sguardi == 3 && alterzosguardo)
      alterzosguardo();
   leggipad(true);
   return sguardi < 50;
}

class PadInPartita : public Pad {
 protected:
   Piattaforma conpad = conattese([] { leggipad(false); }, titolo);

   // The full edition's fixture with its backdrop strip, the pad plugged in.
   void collegaingioco()
   {
      collega("xbox");
      costruiscistriscia();
      piattaforma = &conpad;
      sguardi = 0;
   }
};

TEST_F(PadInPartita, StartLeavesTheTitleAndBackDoesNot)
{
   collegaingioco();
   manda(pulsante(6, 1));
   fotogramma();
   EXPECT_EQ(sguardi, 50) << "Back left the title";
   manda(pulsante(6, 0));
   nuovapartita();
   sguardi = 0;
   questa = this;
   alterzosguardo = [] { questa->manda(pulsante(7, 1)); };
   fotogramma();
   alterzosguardo = nullptr;
   EXPECT_EQ(sguardi, 3) << "Start did not leave the title when pressed there";
   EXPECT_EQ(gioco.go, 0);
}

// Figures: frames from a pad's press to the ship's move. The frame whose
// wait reads the press moves the ship; the next one shows it.
TEST_F(PadInPartita, TheDpadSteersTheNextFrameAFiresBackEndsPlay)
{
   collegaingioco();
   gioco.go = 0;
   fotogramma();
   const int x = gioco.x;
   manda(asse(6, 32767));
   int fotogrammi = 0;
   while (gioco.x == x && fotogrammi < 10) {
      fotogramma();
      fotogrammi++;
   }
   EXPECT_EQ(fotogrammi, 1);
   EXPECT_EQ(gioco.x, x + 5);  // one step of the ship
   std::printf("frames from the d-pad press to the ship's move: %d (shown on the next)\n",
               fotogrammi);
   manda(asse(6, 0));
   manda(pulsante(0, 1));
   fotogramma();
   EXPECT_EQ(gioco.fuoco, 1);
   manda(pulsante(0, 0));
   EXPECT_FALSE(finecorsa());
   manda(pulsante(6, 1));
   fotogramma();
   EXPECT_TRUE(finecorsa());
}

}  // namespace
