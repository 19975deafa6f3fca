// SPDX-License-Identifier: MIT
#include "banco.h"

#include <allegro/internal/aintern.h>

#include "piattaforma.h"
#include "avvio.h"
#include "stato.h"

// Allegro's globals that tests and the game change without Allegro putting
// them back, as the program found them before any test ran.
struct GlobaliAllegro {
   int spostamenti[13];  // the colour layouts of 15- to 32-bit pixels
   int profondita, conversione, sfondotesto;
   FONT *carattere;
   BITMAP *schermo;
   void (*tastiera)(int);
   SYSTEM_DRIVER nessuno;  // the null system, whose drivers tests lend it
};

// The addresses of the thirteen shift globals, in the same order as GlobaliAllegro::spostamenti,
// so one index copies a value in either direction.
static int *const spostamenti[13] = {
    &_rgb_r_shift_15, &_rgb_g_shift_15, &_rgb_b_shift_15, &_rgb_r_shift_16, &_rgb_g_shift_16,
    &_rgb_b_shift_16, &_rgb_r_shift_24, &_rgb_g_shift_24, &_rgb_b_shift_24, &_rgb_r_shift_32,
    &_rgb_g_shift_32, &_rgb_b_shift_32, &_rgb_a_shift_32,
};

// The null system driver is copied whole, so every function pointer a test lends it can be put
// back later.
static GlobaliAllegro globaliora()
{
   GlobaliAllegro g;
   for (int i = 0; i < 13; i++)
      g.spostamenti[i] = *spostamenti[i];
   g.profondita = _color_depth;
   g.conversione = _color_conv;
   g.sfondotesto = _textmode;
   g.carattere = font;
   g.schermo = screen;
   g.tastiera = keyboard_lowlevel_callback;
   g.nessuno = system_none;
   return g;
}

// Taken once, when this file's statics are initialised, so it holds the values from before any
// test ran.
static const GlobaliAllegro allinizio = globaliora();

// Every key up, no message of an earlier failure, and the globals above as
// they were: a test that set them, or failed half-way, leaves nothing behind.
static void allegroiniziale()
{
   for (int k = 0; k < KEY_MAX; k++)
      key[k] = 0;
   key_shifts = 0;
   // A zero first byte empties the error message.
   allegro_error[0] = 0;
   for (int i = 0; i < 13; i++)
      *spostamenti[i] = allinizio.spostamenti[i];
   _color_depth = allinizio.profondita;
   _color_conv = allinizio.conversione;
   _textmode = allinizio.sfondotesto;
   font = allinizio.carattere;
   screen = allinizio.schermo;
   keyboard_lowlevel_callback = allinizio.tastiera;
   system_none = allinizio.nessuno;
}

// The game state is reset first, then Allegro's globals, so each test starts from the values saved
// in allinizio.
void Pulito::SetUp()
{
   statoiniziale();
   allegroiniziale();
}

// Only the game state is reset here; Allegro's globals are put back by the next SetUp.
void Pulito::TearDown()
{
   statoiniziale();
}

void Banco::prepara(const Edizione &ed)
{
   // On failure ASSERT_EQ returns from prepara with pronto still false, so TearDown neither frees
   // pictures nor calls allegro_exit.
   ASSERT_EQ(install_allegro(SYSTEM_NONE, &errno, atexit), 0);
   pronto = true;
   // The depth is set before any makecol, so every colour below is packed as a 32-bit pixel.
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
   // The screen is a memory bitmap of the edition's size. TearDown frees it and sets screen back
   // to nullptr.
   screen = tinta(ed.larghezza, ed.altezza, 0);
   gioco.buf = tinta(ed.larghezza, ed.altezza, 0);
   gioco.sprite = tinta(ed.nave.larghezza, ed.nave.altezza, rosso);
   gioco.cattivo = tinta(ed.cattivo.larghezza, ed.cattivo.altezza, verde);
   gioco.miss = tinta(ed.missile.larghezza, ed.missile.altezza, giallo);
   gioco.playeresplode = tinta(20, 20, arancio);
   gioco.solenuvole = tinta(ed.larghezza, ed.altezza, azzurro);
   gioco.immagine = tinta(ed.larghezza, ed.altezza, bianco);
   gioco.sfondo = tinta(ed.larghezza, ed.altezza, magenta);
   // A new game starts only after every picture exists, and then every key is released.
   nuovapartita();
   tieni({});
}

void Banco::TearDown()
{
   if (pronto) {
      // gioco.scrolling and gioco.strato are not made by prepara, so they are freed only when
      // something else made them.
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
   // The game state is reset last, after Allegro has shut down.
   Pulito::TearDown();
}

void Banco::tieni(std::initializer_list<int> tasti)
{
   // Every key is cleared first, so a call holds exactly the listed keys. An empty list releases
   // all of them.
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
   // This reads gioco.buf, not screen. At depth 32 the result compares directly with fields such
   // as rosso.
   return getpixel(gioco.buf, x, y);
}

int Banco::puntoschermo(int x, int y)
{
   return getpixel(screen, x, y);
}
