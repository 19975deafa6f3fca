// SPDX-License-Identifier: MIT
// The picture in the desktop's window: the game's screen, enlarged by a
// whole factor where it is smaller than the window, or, where even the
// picture's own size does not fit, made smaller to fit, whole and its shape
// kept; the player's line over it where it reaches the window.
#pragma once

#include "comandi.h"

struct Edizione;
struct Stanzafinestra;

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

// How the picture is shown: where, how large.
struct Vista {
   bool intero;  // covering the desktop
   Scala scala;
   int x, y;
};

// After a new window (Allegro's screen): black where the picture does not
// reach, and what the game is to draw on.
void preparaquadro(const Edizione &ed, const Vista &vista, const Stanzafinestra &stanza);

// Allegro's own screen back in `screen`, before anything of Allegro's
// touches it (each change of window and its shutdown).
void lasciaquadro();

// With no window left, the game draws on in memory.
void quadroinmemoria();

// Shows what the game last drew with `scritta` over it (null for none),
// drawn by `sopra`; where the picture is enlarged this is when it reaches
// the window. The time between frames is handed it (comandi.h).
void mostraquadro(const char *scritta, Sopra sopra);
