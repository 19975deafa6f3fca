// SPDX-License-Identifier: MIT
// The desktop's window: by default a window, or the whole desktop by choice,
// switched on F11 or Alt+Enter, the picture enlarged by the largest whole
// factor that fits.
#pragma once

struct Edizione;

// What a desktop room tells about its window (finestralinux.cpp,
// finestrawindows.cpp).
struct Stanzafinestra {
   // Where the enlarged picture may be written straight into the rows of
   // Allegro's screen: the part written, to show; null where it may not.
   void (*aggiornata)(int x, int y, int larghezza, int altezza);
   // Makes Allegro's screen of w x h: a window of the desktop, or with
   // `intero` one that covers the desktop without changing its mode. The
   // one place the room makes its window; false, with allegro_error set, if
   // the platform cannot give it.
   bool (*crea)(int larghezza, int altezza, bool intero);
   // Called as each frame and each showing of the title reach the window: a
   // room that keeps its window hidden while the game loads shows it here.
   void (*pronta)();
   // The largest picture a window can show: the desktop's work area less
   // the window's frame.
   void (*spazio)(int &larghezza, int &altezza);
   // True where a new window loses the keyboard for a moment and gets it
   // back (X11's is unmapped and mapped again).
   bool rifocalizza;
   // Sends what was drawn and takes in what the system holds for the window
   // now (keys above all), on the game's thread, before and after the
   // frame's sleep; nothing where the room's own threads do that.
   void (*eventi)();
};

// What the player asked for: the whole desktop (true) or a window.
void chiediintero(bool intero);

// Opens the edition's window (or the desktop-covering one) through the
// room's own; false, with allegro_error set, if no window could be had at
// all.
bool aprifinestra(const Edizione &ed, const Stanzafinestra &stanza);

// Switches between window and full screen when F11 or Alt+Enter went down
// since the last look, however briefly; true if it switched.
bool guardacambio();
