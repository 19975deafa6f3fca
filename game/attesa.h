// SPDX-License-Identifier: MIT
// The seam between the game and the machine it runs on: the only two
// moments at which a real run and a headless run behave differently.
#pragma once

struct Attesa {
   // Waits until the next frame is due to be shown.
   void (*fotogramma)();
   // One more look at the keys while the title waits; false when the run
   // must end instead (the window was closed, a script ran out).
   bool (*titolo)();
};

// The seam in use; start-up sets it.
extern const Attesa *attesa;

// Set when the run must end at the top of the next pass, as ESC ends it.
extern volatile int uscita;

// True when the main loop must stop: ESC is down or the run was ended.
bool finecorsa();

// Back to the seam a new run starts with, nothing asked to end.
void azzeraattesa();
