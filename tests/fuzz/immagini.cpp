// SPDX-License-Identifier: MIT
// Fuzzing target for pictures: the file check, then what start-up and the
// frames do with a picture that passes it: Allegro's BMP loader from memory
// (our 32-bit widening, top-down pictures turned), masked sprites drawn at
// the screen's edges, the backdrop strip built by copies and turned into a
// run-length sprite, and that drawn as the sky's layer is.
#include <allegro.h>

#include <cstdlib>

#include "comune.h"
#include "memoria.h"

static const int larghezza = 96, altezza = 64;  // a small screen
static BITMAP *buffer;                          // the frame buffer, made at the first picture

// As the ship, the raider, the missile and the explosion are drawn, at the
// corners of the screen and past them.
static void sprite(BITMAP *b)
{
   const int posti[][2] = {{0, 0}, {-b->w / 2, -b->h / 2}, {larghezza - b->w / 2, altezza - 1}};
   for (const auto &p : posti)
      draw_sprite(buffer, b, p[0], p[1]);
}

// As costruiscistriscia and the sky's frames: three copies across a strip
// two screens wide, its run-length sprite drawn at both ends of its slide.
static void striscia(BITMAP *b)
{
   BITMAP *scrolling = create_bitmap(2 * larghezza, altezza);
   clear_bitmap(scrolling);
   for (int x = 0; x <= 2 * larghezza; x += larghezza)
      blit(b, scrolling, 0, 0, x, 0, larghezza, altezza);
   RLE_SPRITE *strato = get_rle_sprite(scrolling);
   if (!strato)
      std::abort();
   blit(b, buffer, 0, 0, 0, 0, larghezza, altezza);
   draw_rle_sprite(buffer, strato, 0, 0);
   draw_rle_sprite(buffer, strato, -(larghezza - 1), 0);
   destroy_rle_sprite(strato);
   destroy_bitmap(scrolling);
}

// One palette for every picture, zeroed at first, as the game's: Allegro
// leaves the entries a short palette does not give as they were.
static BITMAP *conlatavolozza(const std::vector<uint8_t> &file)
{
   static PALETTE colori;
   return immaginedamemoria(file, colori);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dati, size_t dimensione)
{
   BITMAP *b = caricato(dati, dimensione, formatobmp, conlatavolozza);
   if (!b)
      return 0;  // refused: start-up says so and ends
   // Every picture is drawn as a 32-bit one.
   if (bitmap_color_depth(b) != 32)
      std::abort();
   if (!buffer)
      buffer = create_bitmap(larghezza, altezza);
   sprite(b);
   striscia(b);
   destroy_bitmap(b);
   return 0;
}
