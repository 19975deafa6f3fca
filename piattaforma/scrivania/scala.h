// SPDX-License-Identifier: MIT
// How large the game's picture is shown in the room a screen gives it:
// enlarged by the largest whole factor that fits, or, where even the
// picture's own size does not fit, made smaller to fit, whole and its shape
// kept.
#pragma once

struct BITMAP;

struct Scala {
   int larghezza, altezza;  // the picture as shown
   int fattore;             // the whole factor; 0 where it is made smaller
};

// The picture of w x h in a room of spaziow x spazioh.
Scala adatta(int w, int h, int spaziow, int spazioh);

// The picture `da` made smaller into the w x h at (x, y) of `a` (32-bit
// bitmaps, w and h at most da's): each pixel the mean of the part of `da`
// it covers.
void riduci(BITMAP *da, BITMAP *a, int x, int y, int w, int h);
