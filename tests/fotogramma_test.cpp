// SPDX-License-Identifier: MIT
// Composed frames, checked pixel by pixel on memory bitmaps.
#include <cstring>

#include "piattaforma.h"
#include "banco.h"
#include "fotogramma.h"
#include "giocatore.h"
#include "nemico.h"
#include "punteggio.h"
#include "schermo.h"
#include "stato.h"

namespace {

class Fotogramma : public Banco {
 protected:
   // A backdrop picture of `larghezza` by `altezza`, mask-coloured but for a
   // red band along its left edge.
   void backdrop(int larghezza, int altezza, int colore)
   {
      destroy_bitmap(gioco.sfondo);
      gioco.sfondo = tinta(larghezza, altezza, colore);
      rectfill(gioco.sfondo, 0, 0, 9, altezza - 1, rosso);
      costruiscistriscia();
   }
};

TEST_F(Fotogramma, TheLayerLetsTheSkyThroughItsMaskAndCoversItElsewhere)
{
   prepara(edizionepiena);
   backdrop(1000, 700, magenta);  // smaller than the screen: the strip's black shows
   EXPECT_EQ(gioco.moltiplica, 3072);
   fondale();
   EXPECT_EQ(gioco.xscroll, -3);
   EXPECT_EQ(punto(6, 0), rosso);  // the band, moved 3 to the left
   EXPECT_EQ(punto(7, 0), azzurro);
   EXPECT_EQ(punto(996, 0), azzurro);
   EXPECT_EQ(punto(997, 0), 0);  // black beyond the picture hides the sky
   EXPECT_EQ(punto(0, 750), 0);
   EXPECT_EQ(punto(1021, 0), rosso);  // the second copy's left band
}

TEST_F(Fotogramma, TheLayerCyclesEvery342FramesShowingTheSkyAtTheRightOnce)
{
   prepara(edizionepiena);
   backdrop(1024, 768, verde);
   for (int frame = 1; frame <= 342; frame++) {
      clear_bitmap(gioco.buf);
      fondale();
      if (frame < 342) {
         ASSERT_EQ(gioco.xscroll, -3 * frame);
      }
   }
   // Drawn at -1026, the strip ends at column 1021.
   EXPECT_EQ(gioco.xscroll, 0);
   EXPECT_EQ(punto(1021, 100), verde);
   EXPECT_EQ(punto(1022, 100), azzurro);
   EXPECT_EQ(punto(1023, 100), azzurro);
   fondale();
   EXPECT_EQ(gioco.xscroll, -3);
}

TEST_F(Fotogramma, TheFlatWindowLeavesTwoBlackColumnsWhereItsCycleCloses)
{
   prepara(edizionepiatta);
   backdrop(1024, 768, verde);
   for (int frame = 1; frame <= 342; frame++) {
      clear_bitmap(gioco.buf);
      fondale();
      if (frame < 342) {
         ASSERT_EQ(gioco.xscroll, 3 * frame);
      }
   }
   EXPECT_EQ(gioco.xscroll, 0);
   EXPECT_EQ(punto(1021, 100), verde);
   EXPECT_EQ(punto(1022, 100), 0);
   EXPECT_EQ(punto(1023, 100), 0);
   fondale();
   EXPECT_EQ(punto(6, 0), rosso);  // window at 3 again: the band's last 7 columns
   EXPECT_EQ(punto(7, 0), verde);
}

TEST_F(Fotogramma, TheMiniWindowRunsFrom1To320AndMovesEvenly)
{
   prepara(edizionemini);
   backdrop(320, 200, magenta);  // shows as it is: nothing is transparent here
   for (int frame = 1; frame <= 320; frame++) {
      clear_bitmap(gioco.buf);
      fondale();
      ASSERT_EQ(punto(0, 50), frame <= 9 || frame == 320 ? rosso : magenta) << frame;
      if (frame < 320) {
         ASSERT_EQ(gioco.xscroll, frame);
      }
   }
   EXPECT_EQ(gioco.xscroll, 0);
   EXPECT_EQ(punto(0, 0), rosso);  // window at 320 shows the second copy whole
   EXPECT_EQ(punto(10, 0), magenta);
}

// On ordinary frames the window over the opaque strip reaches the screen's
// last column; only the frame that closes the flat cycle leaves it black.
TEST_F(Fotogramma, TheFlatAndMiniBackdropsFillTheLastColumn)
{
   const struct {
      const Edizione *ed;
      int larghezza, altezza, colore, ordinari;
   } casi[] = {{&edizionepiatta, 1024, 768, verde, 341}, {&edizionemini, 320, 200, magenta, 320}};
   for (const auto &c : casi) {
      prepara(*c.ed);
      backdrop(c.larghezza, c.altezza, c.colore);
      for (int frame = 1; frame <= c.ordinari; frame++) {
         clear_bitmap(gioco.buf);
         fondale();
         for (int y : {0, c.altezza / 2, c.altezza - 1})
            ASSERT_NE(punto(c.larghezza - 1, y), 0)
                << c.ed->nome << " frame " << frame << " row " << y;
      }
      TearDown();
   }
}

// An explosion the size the edition gives it, where the ship or the enemy
// stood, covers that box to its last row and column.
TEST_F(Fotogramma, AnExplosionCoversEveryRowOfTheBoxItReplaces)
{
   const struct {
      const Edizione *ed;
      Scatola nave, cattivo;
   } edizioni[] = {{&edizionepiena, {251, 83}, {210, 113}}, {&edizionemini, {30, 20}, {40, 31}}};
   for (const auto &[ed, nave, cattivo] : edizioni) {
      const struct {
         const char *nome;
         Scatola scatola;
         int StatoGioco::*x, StatoGioco::*y, StatoGioco::*bandiera;
         void (*esplosione)();
      } oggetti[] = {
          {"ship", nave, &StatoGioco::x, &StatoGioco::y, &StatoGioco::morto, esplgioc},
          {"enemy", cattivo, &StatoGioco::xcattivo, &StatoGioco::ycattivo,
           &StatoGioco::mortocattivo, esplcattivo},
      };
      for (const auto &o : oggetti) {
         prepara(*ed);
         destroy_bitmap(gioco.playeresplode);
         gioco.playeresplode = tinta(ed->esplosione.larghezza, ed->esplosione.altezza, arancio);
         gioco.*o.x = ed->larghezza / 3;
         gioco.*o.y = ed->altezza / 3;
         gioco.*o.bandiera = 0;
         o.esplosione();
         int scoperti = 0;
         for (int y = 0; y < o.scatola.altezza; y++)
            for (int x = 0; x < o.scatola.larghezza; x++)
               scoperti += punto(gioco.*o.x + x, gioco.*o.y + y) != arancio;
         EXPECT_EQ(scoperti, 0) << ed->nome << " " << o.nome;
         EXPECT_EQ(punto(gioco.*o.x, gioco.*o.y + o.scatola.altezza - 1), arancio)
             << ed->nome << " " << o.nome << ": its last row";
         TearDown();
      }
   }
}

TEST_F(Fotogramma, AContactFrameHoldsTheShipBeforeAndTheExplosionAfterItsMove)
{
   prepara(edizionepiena);
   backdrop(1024, 768, magenta);
   gioco.go = 0;
   gioco.x = 100;
   gioco.y = 300;
   gioco.xcattivo = 360;  // after both moves the boxes touch at x 356
   gioco.ycattivo = 300;
   tieni({KEY_RIGHT});
   fotogramma();
   EXPECT_EQ(gioco.morto, 0);
   EXPECT_EQ(punto(100, 300), rosso);    // the ship where it stood
   EXPECT_EQ(punto(105, 300), arancio);  // the explosion where it moved to
   EXPECT_EQ(punto(124, 319), arancio);
   EXPECT_EQ(punto(360, 300), verde);  // the enemy before its move
   EXPECT_EQ(punto(356, 300), azzurro);
}

TEST_F(Fotogramma, EachFrameShowsThePreviousOneAndStartsFromBlack)
{
   prepara(edizionemini);
   clear_to_color(gioco.buf, bianco);
   doppiobuffering();
   EXPECT_EQ(puntoschermo(0, 0), bianco);
   EXPECT_EQ(puntoschermo(319, 199), bianco);
   EXPECT_EQ(punto(0, 0), 0);
}

TEST_F(Fotogramma, TheScoreLineIsBlueOnBlackInTheTopLeftCorner)
{
   prepara(edizionepiena);
   clear_to_color(gioco.buf, azzurro);
   gioco.contapunti = 12;
   gioco.vite = 2;
   puntivite();
   EXPECT_STREQ(gioco.score, "PUNTI: 12     VITE: 2");
   const int larghezza = text_length(font, gioco.score), altezza = text_height(font);
   int tinta = 0, nero = 0;
   for (int y = 1; y < 1 + altezza; y++)
      for (int x = 1; x < 1 + larghezza; x++) {
         int p = punto(x, y);
         ASSERT_TRUE(p == 215 || p == 0) << x << "," << y;
         (p == 215 ? tinta : nero)++;
      }
   EXPECT_GT(tinta, 50);
   EXPECT_GT(nero, 50);
   EXPECT_EQ(punto(0, 1), azzurro);
   EXPECT_EQ(punto(1 + larghezza, 1), azzurro);
   EXPECT_EQ(punto(1, 1 + altezza), azzurro);
}

TEST_F(Fotogramma, GameOverStandsFor201FramesThenTheGameResets)
{
   prepara(edizionepiena);
   gioco.go = 0;
   gioco.vite = 0;
   gioco.contapunti = 4;
   for (int i = 1; i <= 201; i++) {
      clear_bitmap(gioco.buf);
      gameover();
      ASSERT_EQ(gioco.fine, i);
   }
   EXPECT_EQ(punto(480, 370) | punto(481, 371) | punto(482, 372), 215);
   EXPECT_EQ(gioco.suono3, 1);
   gameover();
   EXPECT_EQ(gioco.vite, 3);
   EXPECT_EQ(gioco.contapunti, 0);
   EXPECT_EQ(gioco.fine, 0);
   EXPECT_EQ(gioco.go, 1);
}

// A title that takes SPACE on its third look at the keys.
int sguardi = 0;
bool terzosguardo()
{
   if (++sguardi == 3)
      key[KEY_SPACE] = 1;
   return true;
}
void nessunaattesa() {}
const Piattaforma attesaditre = conattese(nessunaattesa, terzosguardo);

TEST_F(Fotogramma, TheTitleGoesToTheScreenUntilSpaceIsDown)
{
   prepara(edizionepiena);
   piattaforma = &attesaditre;
   sguardi = 0;
   tieni({KEY_ESC});  // ESC does not end the title
   presentazione();
   EXPECT_EQ(sguardi, 3);
   EXPECT_EQ(gioco.go, 0);
   EXPECT_EQ(puntoschermo(512, 384), bianco);
   EXPECT_EQ(punto(512, 384), 0);  // straight to the screen, not to the buffer
}

TEST_F(Fotogramma, SpaceAlreadyDownSkipsTheTitle)
{
   prepara(edizionepiena);
   piattaforma = &attesaditre;
   sguardi = 0;
   tieni({KEY_SPACE});
   presentazione();
   EXPECT_EQ(sguardi, 0);
   EXPECT_EQ(gioco.go, 0);
   EXPECT_EQ(puntoschermo(512, 384), 0);
}

// How many pixels of `b`, in the box of `testo` written at (x, y), differ
// from the text as the library's font writes it in the game's blue on black.
int fuoridaltesto(BITMAP *b, int x, int y, const char *testo)
{
   const int larghezza = text_length(font, testo), altezza = text_height(font);
   BITMAP *modello = create_bitmap(larghezza, altezza);
   clear_to_color(modello, 0);
   textout_ex(modello, font, testo, 0, 0, 215, 0);
   int diversi = 0;
   for (int j = 0; j < altezza; j++)
      for (int i = 0; i < larghezza; i++)
         diversi += getpixel(b, x + i, y + j) != getpixel(modello, i, j);
   destroy_bitmap(modello);
   return diversi;
}

// The frame in which a GAME OVER resets the game writes the old game's score
// line (the score, no lives) before the reset, and no "GAME OVER": after the
// title it is the first frame on screen. The new game's line follows in the
// next frame, glyph for glyph in the top-left corner.
TEST_F(Fotogramma, AfterTheTitleThatFollowsAGameOverTheOldScoreShowsFirstThenTheNew)
{
   prepara(edizionepiena);
   costruiscistriscia();
   piattaforma = &attesaditre;
   sguardi = 0;
   gioco.go = 0;
   gioco.vite = 0;
   gioco.contapunti = 7;
   gioco.fine = 201;  // the last frame of "GAME OVER"
   fotogramma();      // the reset, then the title, which takes SPACE
   ASSERT_EQ(sguardi, 3);
   ASSERT_EQ(gioco.vite, 3);
   EXPECT_EQ(fuoridaltesto(gioco.buf, 1, 1, "PUNTI: 7     VITE: 0"), 0);
   int blu = 0;  // of "GAME OVER"
   for (int y = 370; y < 370 + text_height(font); y++)
      for (int x = 480; x < 480 + text_length(font, "GAME OVER"); x++)
         blu += punto(x, y) == 215;
   EXPECT_EQ(blu, 0);
   fotogramma();
   EXPECT_EQ(fuoridaltesto(screen, 1, 1, "PUNTI: 7     VITE: 0"), 0) << "the first frame shown";
   EXPECT_STREQ(gioco.score, "PUNTI: 0     VITE: 3");
   EXPECT_EQ(fuoridaltesto(gioco.buf, 1, 1, "PUNTI: 0     VITE: 3"), 0);
}

// How many pixels of the picture (the frame buffer unless given) hold the colour.
int quanti(int colore, BITMAP *b = gioco.buf)
{
   int n = 0;
   for (int y = 0; y < b->h; y++)
      for (int x = 0; x < b->w; x++)
         n += getpixel(b, x, y) == colore;
   return n;
}

// Whatever explodes shows only its explosion, and a missile in flight is
// drawn where it flies, in every edition's own frame.
TEST_F(Fotogramma, AnExplodingObjectIsNotDrawnAndAFlyingMissileIs)
{
   for (const Edizione *ed : {&edizionepiena, &edizionemini}) {
      const bool mini = ed == &edizionemini;
      const struct {
         const char *nome;
         int StatoGioco::*bandiera, StatoGioco::*tempo;
      } esplosioni[] = {
          {"ship", &StatoGioco::morto, &StatoGioco::tempesplgioc},
          {"enemy", &StatoGioco::mortocattivo, &StatoGioco::tempesplcattivo},
      };
      for (const auto &e : esplosioni) {
         prepara(*ed);
         costruiscistriscia();
         gioco.go = 0;
         gioco.xcattivo = mini ? 200 : 600;
         gioco.ycattivo = mini ? 100 : 400;
         gioco.*e.bandiera = 0;
         gioco.*e.tempo = 5;
         fotogramma();
         EXPECT_GT(quanti(arancio), 0) << ed->nome << " " << e.nome;
         EXPECT_EQ(quanti(e.bandiera == &StatoGioco::morto ? rosso : verde), 0)
             << ed->nome << ": the exploding " << e.nome << " shows";
         TearDown();
      }
      prepara(*ed);
      costruiscistriscia();
      gioco.go = 0;
      gioco.fuoco = 1;
      gioco.xmiss = mini ? 100 : 400;
      gioco.ymiss = mini ? 150 : 600;
      fotogramma();
      EXPECT_EQ(punto(mini ? 100 : 400, mini ? 150 : 600), giallo) << ed->nome << ": no missile";
      TearDown();
   }
}

// SPACE held through the ship's explosion: in the frame it comes back the
// missile docks at the nose of the ship that came back, and the next frame
// launches it from there, whichever edition and wherever the ship blew up.
TEST_F(Fotogramma, AMissileFiredAsTheShipComesBackLeavesFromTheShipThatCameBack)
{
   const struct {
      const Edizione *ed;
      int xesplosa, yesplosa;  // where the ship blew up
      int xmuso, ymuso;        // the nose of the ship back at (10, 30)
      int passo;               // the missile's step
   } casi[] = {
       {&edizionepiena, 400, 300, 160, 70, 10},
       {&edizionepiena, 10, 400, 160, 70, 10},  // below its start, at its start's x
       {&edizionemini, 150, 100, 35, 45, 1},
   };
   for (const auto &c : casi) {
      prepara(*c.ed);
      costruiscistriscia();
      gioco.go = 0;
      gioco.x = c.xesplosa;
      gioco.y = c.yesplosa;
      gioco.morto = 0;
      gioco.tempesplgioc = 195;
      tieni({KEY_SPACE});
      for (int f = 0; f < 6; f++)  // the explosion's last frames, SPACE ignored
         fotogramma();
      ASSERT_EQ(gioco.morto, 0) << c.ed->nome;
      fotogramma();  // the 202nd: the ship comes back
      ASSERT_EQ(gioco.morto, 1) << c.ed->nome;
      EXPECT_EQ(gioco.fuoco, 0) << c.ed->nome;
      EXPECT_EQ(gioco.xmiss, c.xmuso) << c.ed->nome << ": docked where the ship blew up";
      EXPECT_EQ(gioco.ymiss, c.ymuso) << c.ed->nome;
      fotogramma();  // SPACE still down: the launch
      EXPECT_EQ(gioco.fuoco, 1) << c.ed->nome;
      EXPECT_EQ(punto(c.xmuso, c.ymuso), giallo) << c.ed->nome << ": not drawn at the nose";
      EXPECT_NE(punto(c.xesplosa + c.xmuso - 10, c.yesplosa + c.ymuso - 30), giallo)
          << c.ed->nome << ": drawn where the ship blew up";
      EXPECT_EQ(gioco.xmiss, c.xmuso + c.passo) << c.ed->nome;
      EXPECT_EQ(gioco.ymiss, c.ymuso) << c.ed->nome;
      TearDown();
   }
}

// The mini frame ends with the explosions: no text, no game over, no title,
// even with no lives left.
TEST_F(Fotogramma, TheMiniFrameDrawsNoTextAndNeverShowsTheTitle)
{
   prepara(edizionemini);
   costruiscistriscia();
   gioco.vite = 0;
   for (int f = 0; f < 3; f++)
      fotogramma();
   EXPECT_EQ(quanti(215), 0);
   EXPECT_EQ(gioco.fine, 0);
   EXPECT_EQ(gioco.go, 1);  // never taken down, as the title never comes
   EXPECT_NE(puntoschermo(0, 0), bianco);
}

// "GAME OVER" stands at (480, 370), letter for letter as the library's font
// writes it there in the game's blue, and nowhere else.
TEST_F(Fotogramma, GameOverIsWrittenAt480By370)
{
   prepara(edizionepiena);
   gioco.vite = 0;
   gameover();
   const char *testo = "GAME OVER";
   const int larghezza = text_length(font, testo), altezza = text_height(font);
   BITMAP *modello = tinta(larghezza, altezza, 0);
   textout_ex(modello, font, testo, 0, 0, 215, -1);
   int diversi = 0;
   for (int y = 0; y < altezza; y++)
      for (int x = 0; x < larghezza; x++)
         diversi += punto(480 + x, 370 + y) != getpixel(modello, x, y);
   EXPECT_EQ(diversi, 0);
   // With the text exactly in place, any other blue pixel lies outside it.
   EXPECT_EQ(quanti(215), quanti(215, modello));
   destroy_bitmap(modello);
}

}  // namespace
