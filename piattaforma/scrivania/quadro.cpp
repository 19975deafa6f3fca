// SPDX-License-Identifier: MIT
// How the game's picture is shown in the window. The frame routines
// draw on `screen` at the edition's size, as ever; what `screen` is depends
// on how the picture is shown:
//  - at its own size, filling the window: Allegro's screen itself;
//  - at its own size inside a larger one (full screen): a part of it;
//  - enlarged, or made smaller where the screen is smaller than the
//    picture (riduci): a memory bitmap of the game's size, which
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
#include <vector>

#include "edizione.h"
#include "finestra.h"

Scala adatta(int w, int h, int spaziow, int spazioh)
{
   const int k = std::min(spaziow / w, spazioh / h);
   if (k >= 1)
      return {k * w, k * h, k};
   // The width a multiple of 4, as Allegro's DirectDraw window asks (it
   // refuses others, and the GDI one it then falls back to keeps its
   // colours in another order than the DirectDraw full screen).
   int larghezza = spaziow * h <= spazioh * w ? spaziow : spazioh * w / h;
   larghezza = std::max(4, larghezza - larghezza % 4);
   return {larghezza, std::max(1, larghezza * h / w), 0};
}

// The mean of each of a pixel's four bytes (whatever the channels' order)
// over the part of `da` of rows r0..r1 and columns c0..c1.
static uint32_t media(BITMAP *da, int r0, int r1, int c0, int c1)
{
   uint32_t somma[4] = {0, 0, 0, 0};
   for (int r = r0; r < r1; r++) {
      const uint32_t *p = reinterpret_cast<const uint32_t *>(da->line[r]);
      for (int c = c0; c < c1; c++)
         for (int i = 0; i < 4; i++)
            somma[i] += (p[c] >> (8 * i)) & 0xff;
   }
   const uint32_t n = uint32_t((r1 - r0) * (c1 - c0));
   uint32_t pixel = 0;
   for (int i = 0; i < 4; i++)
      pixel |= somma[i] / n << (8 * i);
   return pixel;
}

void riduci(BITMAP *da, BITMAP *a, int x, int y, int w, int h)
{
   static std::vector<int> colonne;
   colonne.resize(w + 1);
   for (int c = 0; c <= w; c++)
      colonne[c] = c * da->w / w;
   for (int r = 0; r < h; r++) {
      uint32_t *q = reinterpret_cast<uint32_t *>(a->line[y + r]) + x;
      const int r0 = r * da->h / h, r1 = (r + 1) * da->h / h;
      for (int c = 0; c < w; c++)
         q[c] = media(da, r0, r1, colonne[c], colonne[c + 1]);
   }
}

static const Edizione *edizioneaperta;
static const Stanzafinestra *stanza;
static Vista vista;
static BITMAP *vetro;    // Allegro's screen: the window's pixels
static BITMAP *tela;     // what the game draws on when it is not the window
static BITMAP *grande;   // the picture enlarged, on its way to the window
static BITMAP *velo;     // what the game draws on at its own size while a line is shown
static BITMAP *conriga;  // velo with the line over it, on its way to the window

void lasciaquadro()
{
   destroy_bitmap(tela);  // Allegro's own leaves alone a bitmap there is not
   destroy_bitmap(grande);
   tela = grande = nullptr;
   screen = vetro;
   vetro = nullptr;
}

// At Allegro's shutdown: its screen back, and the line's pictures gone.
static void spegniquadro()
{
   lasciaquadro();
   destroy_bitmap(velo);
   destroy_bitmap(conriga);
   velo = conriga = nullptr;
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
      if (!stanza->aggiornata)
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

// At the game's own size the game draws in the window itself, where its next
// frame would cover the line: while a line is shown it draws on `velo`,
// which each showing puts in the window with the line over it. The picture
// goes back to the window as the line goes.
static void mostraapari(const char *scritta, Sopra sopra, int w, int h)
{
   BITMAP *posto = tela ? tela : vetro;  // the picture's place in the window
   if (scritta) {
      if (!velo) {
         velo = create_bitmap(w, h);
         blit(posto, velo, 0, 0, 0, 0, w, h);
         conriga = create_bitmap(w, h);
      }
      screen = velo;
      blit(velo, conriga, 0, 0, 0, 0, w, h);
      sopra(conriga, 0, 0, w, h, scritta);
      blit(conriga, posto, 0, 0, 0, 0, w, h);  // one update: never the picture without its line
   } else if (velo) {
      blit(velo, posto, 0, 0, 0, 0, w, h);
      screen = posto;
      destroy_bitmap(velo);
      destroy_bitmap(conriga);
      velo = conriga = nullptr;
   }
}

// The line goes over the picture where the window gets it, never into the
// game's screen: the next showing, or the game's next frame where the picture
// is the window's own, leaves nothing of it. Enlarged, the picture is written
// straight into the window where the room lets it, else through `grande`.
void mostraquadro(const char *scritta, Sopra sopra)
{
   stanza->pronta();
   if (!vetro)
      return;  // no window any more: the run ends
   const int w = vista.scala.larghezza, h = vista.scala.altezza;
   if (vista.scala.fattore == 1 || !tela)
      return mostraapari(scritta, sopra, w, h);
   BITMAP *a = grande ? grande : vetro;
   const int x = grande ? 0 : vista.x, y = grande ? 0 : vista.y;
   if (vista.scala.fattore)
      ingrandisci(tela, a, x, y, vista.scala.fattore);
   else
      riduci(tela, a, x, y, w, h);
   if (scritta)
      sopra(a, x, y, w, h, scritta);
   if (grande)
      blit(grande, vetro, 0, 0, vista.x, vista.y, w, h);
   else
      stanza->aggiornata(vista.x, vista.y, w, h);
}
