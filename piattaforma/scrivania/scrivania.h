// SPDX-License-Identifier: MIT
// What the desktop rooms (Linux, Windows) share, as the contract's slots
// they fill: a window by default or the whole desktop by choice (--window,
// --fullscreen, F11 or Alt+Enter to switch), frames paced on a steady
// clock, a title that sleeps between looks at the keys, a close button that
// ends the run. This file ties the desktop's parts together and nothing
// below it calls back up: the window (finestra.h), its picture (quadro.h),
// the pads (pad.h) and the keyboard's listener (ascolto.h); the time between
// two frames is every room's (comandi.h), handed the desktop's parts here.
//
// A room hands the shared parts what is its own as a record of functions
// (Stanzafinestra, Stanzapad), as the game is handed its room (Piattaforma):
// one way of choosing, which says in one place what a room provides and
// lets a test hand in another.
#pragma once

struct Edizione;
struct Stanzafinestra;
struct Stanzaintervallo;

// --window and --fullscreen off the command line: null, or why another
// argument is refused.
const char *opzioniscrivania(int argc, char **argv);

// Opens the edition's window through the room's own, prepares the pacing
// for it and hands the close button to the stop request; false, with
// allegro_error set, if no window could be had at all.
bool aprischermoscrivania(const Edizione &ed, const Stanzafinestra &stanza);

// The frame's wait (comandi.h's), held until the game has copied its last
// frame to the screen.
void attendicopia();

// The desktop's parts of the time between two frames (comandi.h): the
// window's picture, the steady clock's sleep, the keys and the pads.
extern const Stanzaintervallo intervalloscrivania;
