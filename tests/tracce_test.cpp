// SPDX-License-Identifier: MIT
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

namespace {

// A game of a minute or so: runs to the right and drops with a shot after
// each, and SPACE held in the first frame, so the first missile leaves from
// the corner.
std::string partitatipo(int righe)
{
   std::string s;
   while (int(s.size()) / 2 < righe)
      s += ripeti("R", 32) + "S\n" + ripeti("-", 60) + ripeti("D", 10) + "S\n" + ripeti("-", 60);
   return "S\n" + s.substr(0, 2 * righe);
}

// The first frame after `da` where `nome` holds `valore`, or 0.
int quando(const Corsa &c, int da, const std::string &nome, long valore)
{
   for (int n = da + 1; n <= int(c.fotogrammi.size()); n++)
      if (c.valore(n, nome) == valore)
         return n;
   return 0;
}

// How many of the frames up to `a` sounded the cue.
int quantevolte(const Corsa &c, const std::string &cue, int a)
{
   int volte = 0;
   for (int n = 1; n <= a; n++)
      volte += c.fotogrammi.at(n - 1).at("cues").find(cue) != std::string::npos;
   return volte;
}

// The game after a game over plays as the first one did: every variable of
// every frame the same, but the backdrop, which goes on where it was. The
// last frames before the reset hold SPACE, so a missile is in flight and its
// cue guard set when the game resets.
TEST(Tracce, TheSecondGamePlaysAsTheFirst)
{
   const std::string copione = partitatipo(6000);
   Corsa prima = giocasenzapixel("aerolla", copione);
   ASSERT_EQ(prima.stato, 0);
   const int ultimavita = quando(prima, 0, "vite", 0);
   const int fine = quando(prima, ultimavita, "vite", 3);
   ASSERT_GT(ultimavita, 0);
   ASSERT_EQ(fine, ultimavita + 201);                 // "GAME OVER" stands 201 frames
   EXPECT_EQ(quantevolte(prima, "suono3", fine), 1);  // one game-over cue for all its frames
   EXPECT_EQ(quantevolte(prima, "suono1", fine), 3);  // one cue a contact, three lives

   // The same keys up to the reset, SPACE held over it, then the first game's.
   std::string seconda = copione.substr(0, 2 * (fine - 4)) + ripeti("S", 4) + copione;
   Corsa c = giocasenzapixel("aerolla", seconda);
   ASSERT_EQ(c.stato, 0);
   ASSERT_EQ(c.valore(fine, "fuoco"), 0);  // the reset
   const int fotogrammi = 1500;
   ASSERT_GE(int(c.fotogrammi.size()), fine + fotogrammi);
   // What the reset must put back: a missile in flight, its guard, an
   // advance under way, points.
   confronta(c, {{fine - 1, "fuoco", 1},
                 {fine - 1, "suono2", 1},
                 {fine - 1, "xconto", 36},
                 {fine - 1, "contapunti", 7},
                 {fine - 1, "suono3", 1}});
   for (int n = 1; n <= fotogrammi; n++)
      for (const auto &[nome, valore] : prima.fotogrammi[n - 1]) {
         if (nome == "frame" || nome == "xscroll")
            continue;
         ASSERT_EQ(c.fotogrammi[fine + n - 1].at(nome), valore)
             << nome << " in frame " << n << " of the second game";
      }
}

// The hit test comes before the enemy's explosion in the frame: the hit
// frame already draws the first of its 201 explosion frames, and the point
// comes with the respawn in the frame after the last.
TEST(Tracce, TheHitFrameIsTheFirstOfTheExplosionAndThePointComesAfterTheLast)
{
   Corsa c = gioca("aerolla", dopoiltitolo(ripeti("S", 100) + ripeti("-", 160)));
   confronta(c, {
                    {55, "mortocattivo", 1},
                    {56, "mortocattivo", 0},
                    {56, "tempesplcattivo", 1},
                    {256, "tempesplcattivo", 201},
                    {256, "contapunti", 0},
                    {257, "mortocattivo", 1},
                    {257, "contapunti", 1},
                    {257, "xcattivo", 911},
                    {257, "ycattivo", 30},
                });
}

// The mini edition through its own frame: a missile's whole flight to the
// edge, then a shot from the bottom that brings the enemy down, and its
// return to the start without a point or a cue.
TEST(Tracce, TheMiniEnemyShotDownComesBackAtTheStart)
{
   // Up to the top, one shot that flies to the edge: 1 pixel a frame from
   // the nose at x 35, drawn last at 319.
   Corsa volo = gioca("aerolla-mini", ripeti("U", 10) + "S\n" + ripeti("-", 290));
   confronta(volo, {
                       {10, "y", 10},
                       {11, "fuoco", 1},
                       {294, "fuoco", 1},
                       {294, "xmiss", 319},
                       {295, "fuoco", 0},
                       {295, "xmiss", 320},
                   });
   // To (200, 150), then a shot that meets the enemy on its advance along
   // the bottom.
   Corsa c = gioca("aerolla-mini",
                   ripeti("RD", 60) + ripeti("R", 35) + ripeti("-", 74) + "S\n" + ripeti("-", 260));
   confronta(c, {
                    {169, "x", 200},
                    {169, "y", 150},
                    {216, "mortocattivo", 1},
                    {217, "mortocattivo", 0},
                    {217, "tempesplcattivo", 1},
                    {217, "fuoco", 0},
                    {417, "mortocattivo", 0},
                    {417, "tempesplcattivo", 201},
                    {418, "mortocattivo", 1},
                    {418, "xcattivo", 360},
                    {418, "ycattivo", 10},
                    {418, "xconto", 37},  // the phase it was hit in goes on
                    {419, "xcattivo", 359},
                });
   EXPECT_EQ(c.righe.size(), c.fotogrammi.size());  // no title, ever
}

}  // namespace
