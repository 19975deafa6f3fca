// SPDX-License-Identifier: MIT
#include "scala.h"

#include <allegro.h>

#include <algorithm>
#include <cstdint>
#include <vector>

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
