// SPDX-License-Identifier: MIT
// Pads held down as keys on the desktop. Allegro's joystick driver reads
// them; before each frame and while the title waits, what they hold is
// merged into Allegro's key array through the keyboard's listener
// (ascolto.h), which keeps the keyboard's own state apart: a key is down
// while either holds it and letting go of one leaves the other's hold alone.
// Allegro finds pads only when its driver is installed, so a few times a
// second the room is asked whether the set of pads may have changed, and
// the driver is installed again when it may have: a pad plugged in while
// the game runs plays, one unplugged and plugged back in plays again.
#pragma once

// One axis of Allegro's record of a pad: a stick of joy[n] and its axis, or
// no stick (-1) where the pad has no such control.
struct Asse {
   int levetta = -1, asse = 0;
};

// Where a pad's controls are in joy[n], as the room that knows its driver
// finds them.
struct Controlli {
   // The left stick and the d-pad as a hat: each steers past a quarter of
   // its travel.
   Asse orizzontali[2], verticali[2];
   // The right trigger as an axis: fires past half its travel, where the
   // axis, read going `versogrilletto` (+1 or -1), passes `sogliagrilletto`
   // (0 for a trigger of its own that rests at one end, 64 for one that
   // shares an axis with the left trigger and rests in the middle).
   Asse grilletto;
   int versogrilletto = 1, sogliagrilletto = 0;
   // Allegro's key each button holds (SPACE, ESC, an arrow), 0 for none.
   int tasto[32] = {};  // Allegro's MAX_JOYSTICK_BUTTONS
   // The Start button, -1 for none: SPACE for a press begun while the title
   // waits, in play the pause.
   int avvio = -1;
};

// What a desktop room tells about its pads.
struct Stanzapad {
   // Where pad n's controls are.
   void (*descrivi)(int n, Controlli &c);
   // False once pad n is gone (unplugged); it is not looked at again until
   // the driver is installed again.
   bool (*presente)(int n);
   // A mark of the pads the system has now, cheap enough to take a few
   // times a second on the game's thread: when it is not the one taken at
   // the last installation, the set of pads may have changed.
   unsigned (*impronta)();
};

// Installs Allegro's joystick driver. With a pad, the keyboard's listener
// starts (if the window has not started it already); with none, nothing
// changes and nothing is said.
void avviapad(const Stanzapad &stanza);

// Reads the pads and merges what they hold into the key array; what a pad
// that is gone held is let go. Every `ognisguardo` it asks the room for its
// mark, and installs the driver again when the mark changed or a pad went.
// `titolo`: the title waits (Start starts), else play goes on or stands
// paused (Start pauses and resumes).
void leggipad(bool titolo);

// How often the set of pads is looked at, in milliseconds.
const int ognisguardo = 250;

// The times the driver was installed since the program started.
int installazioni();

// Whether the game's window has the keyboard (told from Allegro's thread):
// behind another window the pads play nothing, as in most games, and their
// Start resumes no pause the window's loss made.
void padallavista(bool davanti);

// The pads read since avviapad, 0 without any.
int padinuso();
