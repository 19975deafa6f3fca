// Golden traces: whole games played headless from key scripts.
#include <gtest/gtest.h>

#include "banco.h"
#include "corsa.h"
#include "edizione.h"
#include "nemico.h"
#include "stato.h"

namespace {

// Pass the title at the end of the first frame, then `resto`.
std::string dopoiltitolo(const std::string &resto)
{
   return "-\nS\n" + resto;
}

struct Atteso {
   int frame;
   const char *nome;
   long valore;
};

void confronta(const Corsa &c, std::initializer_list<Atteso> attesi)
{
   ASSERT_EQ(c.stato, 0) << c.errori;
   for (const Atteso &a : attesi)
      EXPECT_EQ(c.valore(a.frame, a.nome), a.valore) << "frame " << a.frame << " " << a.nome;
}

TEST(Tracce, TheEnemyZigZagsAlongItsPath)
{
   confronta(gioca("aerolla", dopoiltitolo(ripeti("-", 543))), {
                                                                   {1, "xcattivo", 907},
                                                                   {1, "ycattivo", 30},
                                                                   {1, "yconto", 3},
                                                                   {40, "xcattivo", 751},
                                                                   {40, "yconto", 1},
                                                                   {41, "ycattivo", 30},
                                                                   {41, "yconto", 2},
                                                                   {196, "xcattivo", 747},
                                                                   {196, "ycattivo", 650},
                                                                   {196, "yconto", 3},
                                                                   {235, "xcattivo", 591},
                                                                   {235, "yconto", 1},
                                                                   {390, "ycattivo", 34},
                                                                   {390, "yconto", 2},
                                                                   {544, "xcattivo", 587},
                                                                   {544, "ycattivo", 650},
                                                                   {544, "yconto", 3},
                                                               });
}

TEST(Tracce, TheMiniEnemyStartsOffScreenAndTurnsThere)
{
   confronta(gioca("aerolla-mini", ripeti("-", 181)), {
                                                          {40, "xcattivo", 320},
                                                          {40, "yconto", 1},
                                                          {41, "ycattivo", 10},
                                                          {41, "yconto", 2},
                                                          {181, "xcattivo", 319},
                                                          {181, "ycattivo", 150},
                                                          {181, "yconto", 3},
                                                      });
}

// The enemy's own rule, with nothing in its way, through its wraps.
class Movimento : public Pulito {};

TEST_F(Movimento, TheWrapKeepsTheAdvanceCount)
{
   const struct {
      const Edizione *ed;
      int xconto, xfineavanzata;
   } casi[] = {{&edizionepiena, 1, 755}, {&edizionemini, 10, 330}};
   for (const auto &c : casi) {
      edizione = c.ed;
      nuovapartita();
      int fotogrammi = 0;
      do {
         movimentonemico();
         fotogrammi++;
      } while (gioco.xcattivo != c.ed->xpartenza && fotogrammi < 10000);
      EXPECT_EQ(gioco.ycattivo, c.ed->ypartenza) << c.ed->nome;
      EXPECT_EQ(gioco.yconto, 3);
      EXPECT_EQ(gioco.xconto, c.xconto) << c.ed->nome;
      while (gioco.yconto == 3)
         movimentonemico();
      EXPECT_EQ(gioco.xcattivo, c.xfineavanzata) << c.ed->nome;
   }
}

// The cues of frames `da` to `a`, each expected to be `cues`.
void cuedi(const Corsa &c, int da, int a, const std::string &cues)
{
   for (int n = da; n <= a; n++)
      EXPECT_EQ(c.fotogrammi.at(n - 1).at("cues"), cues) << "frame " << n;
}

TEST(Tracce, AMissileHeldOnFliesThroughTheExplosionAndOnPastTheEdge)
{
   // Launched in frame 2 from where frame 1 docked it; it meets the enemy at
   // the top in frame 56, and with SPACE still down each frame inside the
   // explosion ends its flight again; past 1023 it never comes back.
   Corsa c = gioca("aerolla", dopoiltitolo(ripeti("S", 100) + "-\n"));
   confronta(c, {
                    {1, "xmiss", 160},
                    {2, "fuoco", 1},
                    {2, "xmiss", 170},
                    {56, "xmiss", 710},
                    {56, "fuoco", 0},
                    {56, "mortocattivo", 0},
                    {57, "xmiss", 720},
                    {81, "fuoco", 0},
                    {82, "fuoco", 1},
                    {88, "xmiss", 1030},
                    {88, "fuoco", 0},
                    {101, "xmiss", 1160},
                    {102, "xmiss", 160},
                    {102, "fuoco", 0},
                });
   cuedi(c, 2, 2, "suono2");
   cuedi(c, 3, 55, "-");  // one fire cue for the whole flight
   cuedi(c, 56, 56, "suono4");
   cuedi(c, 57, 82, "suono2");
   cuedi(c, 83, 88, "-");
   cuedi(c, 89, 101, "suono2");
   cuedi(c, 102, 102, "-");
}

TEST(Tracce, ContactCostsALifeWhenTheExplosionIsOver)
{
   // Parked at the right limit along the top, the ship meets the enemy as it
   // climbs back from the bottom.
   Corsa c = gioca("aerolla", dopoiltitolo(ripeti("R", 600)));
   ASSERT_EQ(c.stato, 0);
   int contatto = 0;
   for (int n = 1; n <= int(c.fotogrammi.size()) && !contatto; n++)
      if (c.valore(n, "morto") == 0)
         contatto = n;
   ASSERT_EQ(contatto, 370);
   EXPECT_EQ(c.fotogrammi[contatto - 1]["cues"], "suono1");
   EXPECT_EQ(c.valore(contatto, "tempesplgioc"), 1);
   EXPECT_EQ(c.valore(contatto + 200, "vite"), 3);
   EXPECT_EQ(c.valore(contatto + 201, "vite"), 2);
   EXPECT_EQ(c.valore(contatto + 201, "x"), 10);
   EXPECT_EQ(c.valore(contatto + 201, "suono1"), 0);
}

TEST(Tracce, TheTitleWaitsForSpaceAndIgnoresEscape)
{
   Corsa c = gioca("aerolla", "-\n-\nE\nRS\n-\nE\n");
   ASSERT_EQ(c.stato, 0);
   ASSERT_EQ(c.righe.size(), 4u);
   EXPECT_EQ(c.righe[0], "title");
   EXPECT_EQ(c.righe[1], "title");
   EXPECT_EQ(c.fotogrammi.size(), 2u);
   EXPECT_EQ(c.valore(2, "x"), 10);  // the keys of the title's last look are gone
}

TEST(Tracce, SpaceHeldAtTheStartSkipsTheTitleAndFiresFromTheCorner)
{
   Corsa c = gioca("aerolla", "S\nS\n");
   ASSERT_EQ(c.stato, 0);
   ASSERT_EQ(c.righe.size(), 2u);
   EXPECT_EQ(c.valore(1, "go"), 0);
   EXPECT_EQ(c.valore(1, "xmiss"), 10);
   EXPECT_EQ(c.valore(1, "ymiss"), 0);
}

TEST(Tracce, TheMiniEditionListsOnlyItsOwnVariables)
{
   Corsa c = gioca("aerolla-mini", "S\n-\nE\n");
   ASSERT_EQ(c.stato, 0);
   ASSERT_EQ(c.righe.size(), 2u);
   EXPECT_EQ(c.righe[1],
             "frame=2 x=10 y=30 moltiplica=960 xscroll=2 xcattivo=358 ycattivo=10 xconto=2 "
             "yconto=3 morto=1 tempesplgioc=0 fuoco=1 xmiss=2 ymiss=0 mortocattivo=1 "
             "tempesplcattivo=0");
}

}  // namespace
