// SPDX-License-Identifier: MIT
// Start-up and shutdown: everything a run acquires, and its release.
#pragma once

#include "edizione.h"

// With a display and sound, as a player runs it, or headless for the
// replay and the tests: no graphics mode, no sound device, a memory screen.
enum ModoAvvio { conschermo, senzaschermo };

// Brings up Allegro, loads every file of the edition from the working
// directory, builds the backdrop strip, resets the game and starts the tune.
// On failure it says why on standard error, releases what it took, shows
// the refusal where the platform can (a dialog, the page) and returns false.
bool avvia(const Edizione &ed, ModoAvvio modo);

// Takes the colour layout of a 32-bit display without opening one, so that
// headless pictures hold the same pixels a player's screen shows.
void coloricomeschermo();

// Releases everything start-up acquired, and Allegro with it, and leaves
// every module as a new run finds it.
void chiudi();

// Every module's state as a new run finds it: the game state, the edition,
// the seam, the cue log. Whatever it held must have been released.
void statoiniziale();

// A program's whole run: the platform's options, start-up, frames until
// ESC, shutdown. Returns the exit status.
int gioca(const Edizione &ed, int argc, char **argv);
