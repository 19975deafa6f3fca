// SPDX-License-Identifier: MIT
// The player's pause and volume: how presses count, the sound held and
// resumed on a sound card of the test's own, and a game paused at several
// frames through the desktop's own pause, which must play the frames it
// would have played.
#include <allegro.h>
#include <allegro/internal/aintern.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "banco.h"
#include "comandi.h"
#include "finestra.h"
#include "quadro.h"
#include "fotogramma.h"
#include "missile.h"
#include "piattaforma.h"
#include "scheda.h"
#include "schermo.h"
#include "stato.h"
#include "suoni.h"

namespace {

// The full edition on the test's card, every command as a run starts, the
// cues a tenth of a second of full-scale sound: ten of the card's blocks.
class Comandi : public Banco {
 protected:
   SAMPLE *breve = nullptr;

   void SetUp() override
   {
      Banco::SetUp();
      prepara(edizionepiena);
      preparascheda();
      avviasuoni();
      azzeracomandi();
      breve = create_sample(8, FALSE, frequenzascheda, 10 * bloccoscheda);
      std::memset(breve->data, 0xff, breve->len);
      gioco.suono = gioco.gameov = gioco.vitameno = gioco.nemicomorto = breve;
   }

   void TearDown() override
   {
      azzeracomandi();
      Banco::TearDown();
      destroy_sample(breve);
   }

   // Presses as a script: P pause, M mute, - and + the volume, F the focus
   // lost, R that taken back, D the title forgetting the pauses; each | is
   // one look, and one more ends the script. What the last look says.
   static bool premi(const std::string &tasti)
   {
      for (char c : tasti)
         switch (c) {
         case 'P':
            chiedi(comandososta);
            break;
         case 'M':
            chiedi(comandomuto);
            break;
         case '-':
            chiedi(comandomeno);
            break;
         case '+':
            chiedi(comandopiu);
            break;
         case 'F':
            chiedisosta();
            break;
         case 'R':
            ritirasosta();
            break;
         case 'D':
            dimenticasosta();
            break;
         case '|':
            guardacomandi();
            break;
         }
      return guardacomandi();
   }

   // The fire cue, as a shot sounds it.
   static void spara()
   {
      gioco.fuoco = 1;
      missile();
   }

   // The card's blocks from now that are loud, up to the first that is not.
   static int forti()
   {
      int n = 0;
      while (n < 100 && piccoscheda() > 1000)
         n++;
      return n;
   }
};

TEST_F(Comandi, PressesGiveThePauseTheMuteAndTheStep)
{
   const struct {
      const char *tasti;
      bool sosta;
      int tacca;
      const char *scritta;
   } casi[] = {
       {"", false, 8, nullptr},
       {"P", true, 8, "PAUSA"},
       {"PP", false, 8, nullptr},  // pressed twice between two looks
       {"P|P", false, 8, nullptr},
       {"M", false, 0, "MUTO"},
       {"MM", false, 8, nullptr},  // twice between two looks: as it was
       {"M|M", false, 8, "VOLUME 8"},
       {"-", false, 7, "VOLUME 7"},
       {"---------", false, 0, "VOLUME 0"},  // no step below silence
       {"---------|M", false, 0, "MUTO"},    // M says what it did, even at silence
       {"---------|M|M", false, 0, "VOLUME 0"},
       {"-----|-----|+", false, 1, "VOLUME 1"},
       {"+", false, 8, "VOLUME 8"},       // none above the full volume
       {"--|M|-", false, 5, "VOLUME 5"},  // a step unmutes
       {"M|+", false, 8, "VOLUME 8"},
       {"P|-", true, 7, "PAUSA - VOLUME 7"},  // turned while paused: both shown
       {"P|M", true, 0, "PAUSA - MUTO"},
       {"F", true, 8, "PAUSA"},
       {"P|F", true, 8, "PAUSA"},  // paused already
       {"PF", true, 8, "PAUSA"},
       {"P|PF", true, 8, "PAUSA"},  // resumed and lost at once: paused
       {"FR", false, 8, nullptr},   // lost and back before the look
       {"P|R", true, 8, "PAUSA"},   // taking back a lost focus resumes nothing
       {"PFD", false, 8, nullptr},  // at the title
       {"MD", false, 0, "MUTO"},
   };
   for (const auto &c : casi) {
      azzeracomandi();
      EXPECT_EQ(premi(c.tasti), c.sosta) << c.tasti;
      EXPECT_EQ(taccaattuale(), c.tacca) << c.tasti;
      int digitale, musica;
      get_volume(&digitale, &musica);
      EXPECT_EQ(digitale, c.tacca * 255 / tacchevolume) << c.tasti;
      const char *scritta = scrittasopra();
      EXPECT_EQ(std::string(scritta ? scritta : "-"), c.scritta ? c.scritta : "-") << c.tasti;
   }
}

// Without sound (the mini edition has none) there is no volume: M, minus
// and plus change nothing and show nothing; P still pauses.
TEST_F(Comandi, WithoutSoundTheVolumeKeysDoNothing)
{
   remove_sound();
   for (const char *tasti : {"M", "-", "+", "M|-|+"}) {
      azzeracomandi();
      EXPECT_FALSE(premi(tasti)) << tasti;
      EXPECT_EQ(taccaattuale(), tacchevolume) << tasti;
      EXPECT_EQ(scrittasopra(), nullptr) << tasti;
   }
   EXPECT_TRUE(premi("P|-"));
   EXPECT_STREQ(scrittasopra(), "PAUSA");
}

// The tune at each step: a MIDI device of its own plays it at the step's
// level (half of the full volume four steps down), while Allegro's own
// synthesiser, which plays it on the card's voices, gets it at its full
// level, the voices carrying the step: turned down once either way.
TEST_F(Comandi, TheTuneIsTurnedDownOnceAtEachStep)
{
   MIDI_DRIVER *const vero = midi_driver;
   MIDI_DRIVER dispositivo = *midi_driver, sintetizzatore = *midi_driver;
   dispositivo.id = AL_ID('P', 'R', 'V', 'M');
   sintetizzatore.id = MIDI_DIGMID;
   const struct {
      MIDI_DRIVER *pilota;
      const char *tasti;
      int voci, musica;  // Allegro's volumes, 0 to 255
   } casi[] = {
       {&dispositivo, "----", 127, 127},    {&dispositivo, "------", 63, 63},
       {&dispositivo, "-|+", 255, 255},     {&dispositivo, "M", 0, 0},
       {&sintetizzatore, "----", 127, 255}, {&sintetizzatore, "------", 63, 255},
       {&sintetizzatore, "-|+", 255, 255},  {&sintetizzatore, "M", 0, 0},
   };
   for (const auto &c : casi) {
      azzeracomandi();
      midi_driver = c.pilota;
      premi(c.tasti);
      int voci, musica;
      get_volume(&voci, &musica);
      midi_driver = vero;
      const char *nome = c.pilota == &dispositivo ? "a MIDI device" : "DIGMID";
      EXPECT_EQ(voci, c.voci) << nome << " " << c.tasti;
      EXPECT_EQ(musica, c.musica) << nome << " " << c.tasti;
   }
}

// Paused after four of its ten blocks, a cue is silent however long the
// pause, and sounds for exactly the six left once resumed, at its own
// volume though muted and unmuted meanwhile.
TEST_F(Comandi, APausedCueSoundsForExactlyWhatWasLeftOnceResumed)
{
   spara();
   const int pieno = piccoscheda();
   for (int i = 1; i < 4; i++)
      ASSERT_GT(piccoscheda(), 1000) << i;
   ASSERT_TRUE(premi("P"));
   int sonori = 0;
   for (int i = 0; i < 30; i++)
      sonori += piccoscheda() > 0;
   ASSERT_TRUE(premi("M|M"));
   for (int i = 0; i < 30; i++)
      sonori += piccoscheda() > 0;
   EXPECT_EQ(sonori, 0) << "blocks heard while paused";
   ASSERT_FALSE(premi("P"));
   EXPECT_EQ(piccoscheda(), pieno) << "the first block after resuming";
   EXPECT_EQ(forti(), 5);
   EXPECT_EQ(piccoscheda(), 0);
}

// Muted, the card is silent and a cue still counts as played: its guard is
// set and it sounds no second time; unmuted, the next cue is heard at once.
TEST_F(Comandi, MutedTheCardIsSilentAndACueStillCountsAsPlayed)
{
   premi("M");
   dimenticasegnali();
   spara();
   spara();
   const Suonato *segnali;
   EXPECT_EQ(segnalisuonati(&segnali), 1);
   EXPECT_EQ(gioco.suono2, 1);
   int sonori = 0;
   for (int i = 0; i < 12; i++)
      sonori += piccoscheda() > 0;
   EXPECT_EQ(sonori, 0) << "blocks heard while muted";
   premi("M");
   gioco.xcattivo = gioco.xmiss = 500;
   gioco.ycattivo = gioco.ymiss = 300;
   cattivocolpito();
   EXPECT_GT(piccoscheda(), 1000) << "the hit after unmuting is not heard";
}

// A cue muted half-way sounds on at its own volume when unmuted, and at half
// of it four steps down: the silence in between does not lose it.
TEST_F(Comandi, ACueMutedHalfWaySoundsOnAtItsVolume)
{
   spara();
   const int pieno = piccoscheda();
   ASSERT_GT(pieno, 1000);
   premi("M");
   for (int i = 0; i < 3; i++)
      EXPECT_EQ(piccoscheda(), 0) << i;
   premi("M");
   EXPECT_EQ(piccoscheda(), pieno) << "unmuted";
   premi("----");
   EXPECT_NEAR(piccoscheda(), pieno / 2, pieno / 50) << "four steps down";
   premi("----|--------");
   EXPECT_EQ(piccoscheda(), 0) << "at step 0";
   premi("++++++++");
   EXPECT_EQ(piccoscheda(), pieno) << "back at the full volume";
}

// The desktop's pause headless: the window is a memory bitmap twice the
// game's size, the game the small edition on the fixture's pictures, played
// from a fixed key script with the frame's wait the desktop's own but for
// the clock.
BITMAP *vetro = nullptr;  // the window's pixels
bool creavetro(int larghezza, int altezza, bool)
{
   if (screen)
      destroy_bitmap(screen);
   screen = vetro = create_bitmap(larghezza, altezza);
   clear_bitmap(vetro);
   return true;
}
// At Allegro's shutdown, after the window's own parts went.
void chiudivetro()
{
   if (vetro)
      destroy_bitmap(vetro);
   screen = vetro = nullptr;
}
const Stanzafinestra finestraprova = {
    .aggiornata = [](int, int, int, int) {},
    .crea = creavetro,
    .pronta = [] {},
    .spazio =
        [](int &larghezza, int &altezza) {
           larghezza = 2 * edizione->larghezza;
           altezza = 2 * edizione->altezza;
        },
    .rifocalizza = false,
    .eventi = [] {},
};

// The keys of frame n: Right, then Up with SPACE, Down, nothing, Left.
void tastidi(int n)
{
   for (int k : {KEY_LEFT, KEY_RIGHT, KEY_UP, KEY_DOWN, KEY_SPACE})
      key[k] = 0;
   key[n < 60 ? KEY_RIGHT : n < 100 ? KEY_UP : n < 160 ? KEY_DOWN : n < 200 ? 0 : KEY_LEFT] = 1;
   key[KEY_SPACE] = n % 50 == 40;
}

std::vector<int> pause;  // the frames at whose wait P goes down
int fotogrammi = 0, sguardi = 0;
bool scambio = false;  // F11 while paused
std::vector<std::string> guasti;

// A hash of a 32-bit picture's pixels.
uint64_t impronta(BITMAP *b)
{
   uint64_t h = 1469598103934665603ull;
   for (int y = 0; y < b->h; y++) {
      const uint32_t *riga = reinterpret_cast<const uint32_t *>(b->line[y]);
      for (int x = 0; x < b->w; x++)
         h = (h ^ riga[x]) * 1099511628211ull;
   }
   return h;
}

// The dark box the line is written on is in the window.
bool pausamostrata()
{
   int scatola = 0;
   for (int y = 0; y < vetro->h; y++)
      for (int x = 0; x < vetro->w; x++)
         scatola += getpixel(vetro, x, y) == makecol(16, 16, 40);
   return scatola > 1000;
}

// Each look of a pause: the line stays shown; at the third, F11 if told
// (the window is made anew, the paused picture shown on it again); P at
// the fifth resumes.
uint64_t primadelcambio = 0;
void guardaprova()
{
   ++sguardi;
   if (!pausamostrata())
      guasti.push_back("no PAUSA at look " + std::to_string(sguardi));
   const int qui = sguardi % 5;
   if (qui == 3 && scambio) {
      primadelcambio = impronta(vetro);
      keyboard_lowlevel_callback(KEY_F11);
      keyboard_lowlevel_callback(KEY_F11 | 0x80);
   }
   if (qui == 4 && scambio && impronta(vetro) != primadelcambio)
      guasti.push_back("F11 while paused lost the paused picture");
   if (qui == 0)
      chiedi(comandososta);
}

// The desktop's own parts of the pause, but for the looks while paused,
// which are the script's.
const Stanzaintervallo intervalloprova = {mostraquadro, [] {},        guardaprova,
                                          [](bool) {},  guardacambio, 25};

void attesaprova()
{
   tastidi(fotogrammi);
   for (int p : pause)
      if (p == fotogrammi)
         chiedi(comandososta);
   sosta();
   mostraquadro(scrittasopra(), scrivisopra);
   fotogrammi++;
}
bool titoloprova()
{
   return false;
}
const Piattaforma desktopsenzaorologio = conattese(attesaprova, titoloprova);

// The first frame whose hashes differ, -1 for none.
int primadiversa(const std::vector<uint64_t> &a, const std::vector<uint64_t> &b)
{
   for (size_t i = 0; i < a.size() || i < b.size(); i++)
      if (i >= a.size() || i >= b.size() || a[i] != b[i])
         return int(i);
   return -1;
}

class Sosta : public Banco {
 protected:
   // The hashes of the game's buffer and screen after each of 240 frames.
   std::vector<uint64_t> gioca()
   {
      prepara(edizionemini);
      costruiscistriscia();
      destroy_bitmap(screen);
      screen = nullptr;
      _add_exit_func(chiudivetro, "chiudivetro");
      EXPECT_TRUE(aprifinestra(edizionemini, finestraprova));
      preparaintervallo(intervalloprova);
      azzeracomandi();
      piattaforma = &desktopsenzaorologio;
      gioco.go = 0;
      fotogrammi = sguardi = 0;
      std::vector<uint64_t> impronte;
      while (fotogrammi < 240) {
         fotogramma();
         impronte.push_back(impronta(gioco.buf) ^ impronta(screen) * 31);
      }
      screen = nullptr;  // the window's, which Allegro's shutdown takes away
      return impronte;
   }

   void TearDown() override
   {
      pause.clear();
      guasti.clear();
      scambio = false;
      Banco::TearDown();
   }
};

TEST_F(Sosta, AGamePausedAtSeveralFramesPlaysTheFramesItWouldHavePlayed)
{
   const std::vector<uint64_t> diritto = gioca();
   TearDown();
   pause = {0, 1, 40, 41, 99, 150};
   const std::vector<uint64_t> fermato = gioca();
   EXPECT_EQ(sguardi, 5 * int(pause.size())) << "looks while paused";
   EXPECT_EQ(primadiversa(fermato, diritto), -1) << "the first frame played otherwise";
   EXPECT_EQ(guasti, std::vector<std::string>{});
}

TEST_F(Sosta, F11WhilePausedShowsThePausedPictureInTheNewWindow)
{
   const std::vector<uint64_t> diritto = gioca();
   TearDown();
   pause = {70};
   scambio = true;
   EXPECT_EQ(primadiversa(gioca(), diritto), -1) << "the first frame played otherwise";
   EXPECT_EQ(sguardi, 5);
   EXPECT_EQ(guasti, std::vector<std::string>{});
}

}  // namespace
