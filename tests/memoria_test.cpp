// SPDX-License-Identifier: MIT
// Pictures loaded from memory are the pictures Allegro loads from disk:
// every file of every edition, pixel for pixel, in 32-bit colours.
#include <gtest/gtest.h>

#include <allegro.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "avvio.h"
#include "banco.h"
#include "corsa.h"
#include "memoria.h"

namespace {

class Memoria : public Pulito {};

std::vector<uint8_t> bytes(const std::string &file)
{
   std::ifstream f(file, std::ios::binary);
   return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// The number of pixels in which two pictures differ, or -1 if their sizes do.
long differenze(BITMAP *a, BITMAP *b)
{
   if (a->w != b->w || a->h != b->h || bitmap_color_depth(b) != 32)
      return -1;
   long n = 0;
   for (int y = 0; y < a->h; y++)
      for (int x = 0; x < a->w; x++)
         n += getpixel(a, x, y) != getpixel(b, x, y);
   return n;
}

TEST_F(Memoria, EveryPictureHasAllegrosOwnPixels)
{
   ASSERT_EQ(install_allegro(SYSTEM_NONE, &errno, atexit), 0);
   set_color_depth(32);
   coloricomeschermo();
   PALETTE colori;
   for (int e = 0; e < numeroedizioni; e++)
      for (const auto &voce :
           std::filesystem::directory_iterator(cartellaedizione(edizioni[e]->nome))) {
         if (voce.path().extension() != ".bmp")
            continue;
         BITMAP *disco = load_bmp(voce.path().c_str(), colori);
         BITMAP *memoria = immaginedamemoria(bytes(voce.path()), colori);
         ASSERT_TRUE(disco && memoria) << voce.path();
         EXPECT_EQ(differenze(disco, memoria), 0) << voce.path();
         destroy_bitmap(disco);
         destroy_bitmap(memoria);
      }
   allegro_exit();
}

}  // namespace
