// SPDX-License-Identifier: MIT
// The picture in the desktop's window: the game's screen, enlarged by a
// whole factor where it is smaller than the window (made smaller where the
// screen is smaller than it, scala.h), the player's line over it where it
// reaches the window.
#pragma once

#include "comandi.h"
#include "scala.h"

struct Edizione;
struct Stanzafinestra;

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
