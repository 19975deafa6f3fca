// Composed frames, checked pixel by pixel on memory bitmaps.
#include <cstring>

#include "attesa.h"
#include "banco.h"
#include "fotogramma.h"
#include "punteggio.h"
#include "schermo.h"
#include "stato.h"

namespace {

class Disegno : public Banco {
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

TEST_F(Disegno, TheLayerLetsTheSkyThroughItsMaskAndCoversItElsewhere)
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

TEST_F(Disegno, TheLayerCyclesEvery342FramesShowingTheSkyAtTheRightOnce)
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

TEST_F(Disegno, TheFlatWindowLeavesTwoBlackColumnsWhereItsCycleCloses)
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

TEST_F(Disegno, TheMiniWindowRunsFrom1To320AndMovesEvenly)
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

TEST_F(Disegno, AContactFrameHoldsTheShipBeforeAndTheExplosionAfterItsMove)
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

TEST_F(Disegno, EachFrameShowsThePreviousOneAndStartsFromBlack)
{
   prepara(edizionemini);
   clear_to_color(gioco.buf, bianco);
   doppiobuffering();
   EXPECT_EQ(puntoschermo(0, 0), bianco);
   EXPECT_EQ(puntoschermo(319, 199), bianco);
   EXPECT_EQ(punto(0, 0), 0);
}

TEST_F(Disegno, TheScoreLineIsBlueOnBlackInTheTopLeftCorner)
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

TEST_F(Disegno, GameOverStandsFor201FramesThenTheGameResets)
{
   prepara(edizionepiena);
   gioco.go = 0;
   gioco.vite = 0;
   gioco.contapunti = 4;
   for (int i = 1; i <= duratafine; i++) {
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
const Attesa attesaditre = {nessunaattesa, terzosguardo};

TEST_F(Disegno, TheTitleGoesToTheScreenUntilSpaceIsDown)
{
   prepara(edizionepiena);
   attesa = &attesaditre;
   sguardi = 0;
   tieni({KEY_ESC});  // ESC does not end the title
   presentazione();
   EXPECT_EQ(sguardi, 3);
   EXPECT_EQ(gioco.go, 0);
   EXPECT_EQ(puntoschermo(512, 384), bianco);
   EXPECT_EQ(punto(512, 384), 0);  // straight to the screen, not to the buffer
}

TEST_F(Disegno, SpaceAlreadyDownSkipsTheTitle)
{
   prepara(edizionepiena);
   attesa = &attesaditre;
   sguardi = 0;
   tieni({KEY_SPACE});
   presentazione();
   EXPECT_EQ(sguardi, 0);
   EXPECT_EQ(gioco.go, 0);
   EXPECT_EQ(puntoschermo(512, 384), 0);
}

}  // namespace
