// SPDX-License-Identifier: MIT
// What the desktop rooms (Linux, Windows) share: the screen through
// Allegro's own drivers, frames paced on a steady clock, a title that sleeps
// between looks at the keys, a close button that ends the run.
#pragma once

struct Edizione;

// Sets the edition's graphics mode and window title, prepares the pacing for
// it and hands the close button to the stop request; false if no mode.
bool aprischermoscrivania(const Edizione &ed);

// Waits until the next frame is due to be shown.
void aspettafotogramma();

// One more look at the keys while the title waits; false once the run was
// asked to end.
bool guardatitolo();
