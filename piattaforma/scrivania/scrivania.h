// SPDX-License-Identifier: MIT
// What the desktop rooms (Linux, Windows) share: a window by default or the
// whole desktop by choice (--window, --fullscreen, F11 or Alt+Enter to
// switch), the picture enlarged by the largest whole factor that fits,
// frames paced on a steady clock, a title that sleeps between looks at the
// keys, a close button that ends the run.
#pragma once

#include <chrono>

struct Edizione;

using orologio = std::chrono::steady_clock;

// --window and --fullscreen off the command line: null, or why another
// argument is refused.
const char *opzioniscrivania(int argc, char **argv);

// Opens the edition's window (or the desktop-covering one), prepares the
// pacing for it and hands the close button to the stop request; false, with
// allegro_error set, if no window could be had at all.
bool aprischermoscrivania(const Edizione &ed);

// Frames a second for a display whose rate Allegro reports as `hz` (0 where
// it knows none): that rate where it is plausible, else 60.
int frequenzadi(int hz);

// Sets the frames' period for that rate, the beat starting now; returns it.
orologio::duration preparaattesa(int hz);

// The moment the frame asked for at `ora` is due, moving `atteso` (when the
// next one is) on by one `passo`: each frame one period after the last, or a
// new beat at `ora` after the title or when far behind.
orologio::time_point battito(orologio::time_point ora, orologio::time_point &atteso,
                             orologio::duration passo);

// Shows the frame the game last put on the screen, switches between window
// and full screen on F11 or Alt+Enter, and waits until the next frame is due.
void aspettafotogramma();

// One more look at the keys while the title waits; false once the run was
// asked to end. Returns early after a switch, for the title to be drawn again.
bool guardatitolo();

// Shows what the game last drew; where the picture is enlarged this is when
// it reaches the window.
void mostraquadro();

// Switches between window and full screen when F11 or Alt+Enter went down
// since the last look, however briefly; true if it switched.
bool guardacambio();

// Each desktop room defines these (linux/finestra.cpp,
// windows/finestra.cpp).

// True when the enlarged picture may be written straight into the rows of
// Allegro's screen, the room then told which part changed.
extern const bool finestradiretta;

// The part of Allegro's screen written straight into, to show.
void finestraaggiornata(int x, int y, int larghezza, int altezza);

// Makes Allegro's screen of w x h: a window of the desktop, or with
// `intero` one that covers the desktop without changing its mode. The one
// place the room makes its window; false, with allegro_error set, if the
// platform cannot give it.
bool creafinestra(int larghezza, int altezza, bool intero);

// Called as each frame and each showing of the title reach the window: a
// room that keeps its window hidden while the game loads shows it here.
void finestrapronta();

// The largest picture a window can show: the desktop's work area less the
// window's frame.
void spaziofinestra(int &larghezza, int &altezza);
