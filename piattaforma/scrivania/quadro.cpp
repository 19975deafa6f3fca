// SPDX-License-Identifier: MIT
// How the game's picture is shown in the window. The frame routines
// draw on `screen` at the edition's size, as ever; what `screen` is depends
// on how the picture is shown:
//  - at its own size, filling the window: Allegro's screen itself;
//  - at its own size inside a larger one (full screen): a part of it;
//  - enlarged, or made smaller where the screen is smaller than the
//    picture (scala.h): a memory bitmap of the game's size, which
//    mostraquadro() enlarges into the window (straight into its pixels where the room
//    can say which it changed, through one more bitmap otherwise). The frame wait calls it before
//    it sleeps, right after the game put its frame there and composed the next one, and the title
//    wait calls it as it starts: each frame is shown once, when the unenlarged one would have been;
//  - at its own size while the player's line ("PAUSA", "VOLUME n") is over
//    it: a memory bitmap (velo) that mostraquadro() puts in the window under
//    the line, so the game's next frame does not cover the line.
// Allegro's own screen is put back before anything of Allegro's touches it:
// each change of window and its shutdown.
#include "quadro.h"

#include <allegro.h>
#include <allegro/internal/aintern.h>  // _add_exit_func

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>

#include "edizione.h"
#include "finestra.h"

static const Edizione *edizioneaperta;
static const Stanzafinestra *stanza;
static Vista vista;
static BITMAP *vetro;   // Allegro's screen: the window's pixels
static BITMAP *tela;    // what the game draws on when it is not the window
static BITMAP *grande;  // the picture enlarged, on its way to the window
static BITMAP *fermo;   // the picture a pause stands on, at the game's size
static BITMAP *velo;    // what the game draws on at its own size while a line is shown
static BITMAP *sopra;   // velo with the line over it, on its way to the window

void lasciaquadro()
{
   if (tela)
      destroy_bitmap(tela);
   if (grande)
      destroy_bitmap(grande);
   tela = grande = nullptr;
   screen = vetro;
   vetro = nullptr;
}

// At Allegro's shutdown: its screen back, and the pause's picture gone.
static void spegniquadro()
{
   lasciaquadro();
   for (BITMAP *b : {fermo, velo, sopra})
      if (b)
         destroy_bitmap(b);
   fermo = velo = sopra = nullptr;
}

void preparaquadro(const Edizione &ed, const Vista &v, const Stanzafinestra &s)
{
   const int w = ed.larghezza, h = ed.altezza;
   edizioneaperta = &ed;
   stanza = &s;
   vista = v;
   vetro = screen;
   clear_bitmap(vetro);
   if (v.scala.fattore != 1) {
      tela = create_bitmap(w, h);
      if (!stanza->diretta)
         grande = create_bitmap(v.scala.larghezza, v.scala.altezza);
      clear_bitmap(tela);
   } else if (v.x || v.y)
      tela = create_sub_bitmap(vetro, v.x, v.y, w, h);
   screen = tela ? tela : vetro;
   _add_exit_func(spegniquadro, "spegniquadro");  // runs ahead of Allegro's screen shutdown
}

void quadroinmemoria()
{
   tela = create_bitmap(edizioneaperta->larghezza, edizioneaperta->altezza);
   screen = tela;
}

// The picture `da` k times over into `a` at (x, y), through a's rows: each
// pixel written k times along its row, the row then copied k - 1 times
// (Allegro's stretch_blit steps through every pixel in fixed point, which
// took a third of the enlarged mini edition's processor time).
static void ingrandisci(BITMAP *da, BITMAP *a, int x, int y, int k)
{
   const size_t riga = size_t(da->w) * k * sizeof(uint32_t);
   for (int r = 0; r < da->h; r++) {
      const uint32_t *p = reinterpret_cast<const uint32_t *>(da->line[r]);
      uint32_t *q = reinterpret_cast<uint32_t *>(a->line[y + r * k]) + x;
      for (int c = 0; c < da->w; c++)
         for (int i = 0; i < k; i++)
            *q++ = p[c];
      for (int i = 1; i < k; i++)
         std::memcpy(reinterpret_cast<uint32_t *>(a->line[y + r * k + i]) + x,
                     reinterpret_cast<uint32_t *>(a->line[y + r * k]) + x, riga);
   }
}

// The game's picture at the size shown, into `a` at (x, y).
static void disegnavista(BITMAP *a, int x, int y)
{
   if (vista.scala.fattore)
      ingrandisci(tela, a, x, y, vista.scala.fattore);
   else
      riduci(tela, a, x, y, vista.scala.larghezza, vista.scala.altezza);
}

// The player's line (comandi.h) over the picture shown at (x, y), w x h in
// `a`: the game's own 8x8 font enlarged by a whole factor to about a tenth of
// the picture's height, light on a dark box, a quarter of the way down,
// where it covers none of the game's own lines (GAME OVER stands in the
// middle). The box is made
// aside and put in one blit: the text stretched straight onto Allegro's
// DirectDraw window never reached the window under Wine.
static void scrivisopra(BITMAP *a, int x, int y, int w, int h, const char *testo)
{
   const int lw = text_length(font, testo), lh = text_height(font);
   const int k = std::max(1, std::min(std::max(2, h / 120), w * 4 / 5 / lw));
   const int margine = 2 * k, bw = lw * k + 2 * margine, bh = lh * k + 2 * margine;
   const int profondita = bitmap_color_depth(a);
   BITMAP *riga = create_bitmap_ex(profondita, lw, lh);
   BITMAP *scatola = create_bitmap_ex(profondita, bw, bh);
   clear_to_color(riga, bitmap_mask_color(riga));
   textout_ex(riga, font, testo, 0, 0, makecol_depth(profondita, 255, 255, 255), -1);
   clear_to_color(scatola, makecol_depth(profondita, 16, 16, 40));
   masked_stretch_blit(riga, scatola, 0, 0, lw, lh, margine, margine, lw * k, lh * k);
   blit(scatola, a, 0, 0, x + (w - bw) / 2, y + h / 4 - bh / 2, bw, bh);
   destroy_bitmap(scatola);
   destroy_bitmap(riga);
}

// At the game's own size the game draws in the window itself, where its next
// frame would cover the line: while a line is shown it draws on `velo`,
// which each showing puts in the window with the line over it. The picture
// goes back to the window as the line goes.
static void mostraapari(const char *scritta, int w, int h)
{
   BITMAP *posto = tela ? tela : vetro;  // the picture's place in the window
   if (scritta) {
      if (!velo) {
         velo = create_bitmap(w, h);
         blit(posto, velo, 0, 0, 0, 0, w, h);
         sopra = create_bitmap(w, h);
      }
      screen = velo;
      blit(velo, sopra, 0, 0, 0, 0, w, h);
      scrivisopra(sopra, 0, 0, w, h, scritta);
      blit(sopra, posto, 0, 0, 0, 0, w, h);  // one update: never the picture without its line
   } else if (velo) {
      blit(velo, posto, 0, 0, 0, 0, w, h);
      screen = posto;
      destroy_bitmap(velo);
      destroy_bitmap(sopra);
      velo = sopra = nullptr;
   }
}

// The line goes over the picture where the window gets it, never into the
// game's screen: the next showing, or the game's next frame where the picture
// is the window's own, leaves nothing of it.
void mostraquadro(const char *scritta)
{
   stanza->pronta();
   if (!vetro)
      return;  // no window any more: the run ends
   const int w = vista.scala.larghezza, h = vista.scala.altezza;
   if (vista.scala.fattore == 1 || !tela) {
      mostraapari(scritta, w, h);
   } else if (grande) {
      disegnavista(grande, 0, 0);
      if (scritta)
         scrivisopra(grande, 0, 0, w, h, scritta);
      blit(grande, vetro, 0, 0, vista.x, vista.y, w, h);
   } else {
      disegnavista(vetro, vista.x, vista.y);
      if (scritta)
         scrivisopra(vetro, vista.x, vista.y, w, h, scritta);
      stanza->aggiornata(vista.x, vista.y, w, h);
   }
}

void fermaquadro()
{
   const int w = edizioneaperta->larghezza, h = edizioneaperta->altezza;
   if (!fermo)
      fermo = create_bitmap_ex(bitmap_color_depth(screen), w, h);
   blit(screen, fermo, 0, 0, 0, 0, w, h);
}

void rimettiquadro()
{
   if (fermo)
      blit(fermo, screen, 0, 0, 0, 0, fermo->w, fermo->h);
}
