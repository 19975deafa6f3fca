// SPDX-License-Identifier: MIT
#include "banco.h"

#include "piattaforma.h"
#include "avvio.h"
#include "stato.h"

void Pulito::SetUp()
{
   statoiniziale();
}

void Pulito::TearDown()
{
   statoiniziale();
}

void Banco::prepara(const Edizione &ed)
{
   ASSERT_EQ(install_allegro(SYSTEM_NONE, &errno, atexit), 0);
   pronto = true;
   set_color_depth(32);
   coloricomeschermo();
   edizione = &ed;
   rosso = makecol(255, 0, 0);
   verde = makecol(0, 255, 0);
   giallo = makecol(255, 255, 0);
   arancio = makecol(255, 128, 0);
   azzurro = makecol(0, 128, 255);
   bianco = makecol(255, 255, 255);
   magenta = makecol(255, 0, 255);
   screen = tinta(ed.larghezza, ed.altezza, 0);
   gioco.buf = tinta(ed.larghezza, ed.altezza, 0);
   gioco.sprite = tinta(ed.nave.larghezza, ed.nave.altezza, rosso);
   gioco.cattivo = tinta(ed.cattivo.larghezza, ed.cattivo.altezza, verde);
   gioco.miss = tinta(ed.missile.larghezza, ed.missile.altezza, giallo);
   gioco.playeresplode = tinta(20, 20, arancio);
   gioco.solenuvole = tinta(ed.larghezza, ed.altezza, azzurro);
   gioco.immagine = tinta(ed.larghezza, ed.altezza, bianco);
   gioco.sfondo = tinta(ed.larghezza, ed.altezza, magenta);
   nuovapartita();
   tieni({});
}

void Banco::TearDown()
{
   if (pronto) {
      for (BITMAP *b :
           {screen, gioco.buf, gioco.sprite, gioco.cattivo, gioco.miss, gioco.playeresplode,
            gioco.solenuvole, gioco.immagine, gioco.sfondo, gioco.scrolling})
         if (b)
            destroy_bitmap(b);
      if (gioco.strato)
         destroy_rle_sprite(gioco.strato);
      screen = nullptr;
      allegro_exit();
      pronto = false;
   }
   Pulito::TearDown();
}

void Banco::tieni(std::initializer_list<int> tasti)
{
   for (int k = 0; k < KEY_MAX; k++)
      key[k] = 0;
   for (int k : tasti)
      key[k] = 1;
}

BITMAP *Banco::tinta(int larghezza, int altezza, int colore)
{
   BITMAP *b = create_bitmap(larghezza, altezza);
   clear_to_color(b, colore);
   return b;
}

int Banco::punto(int x, int y)
{
   return getpixel(gioco.buf, x, y);
}

int Banco::puntoschermo(int x, int y)
{
   return getpixel(screen, x, y);
}
