// SPDX-License-Identifier: MIT
// What the desktop rooms (Linux, Windows) share: the screen through
// Allegro's own drivers, frames paced on a steady clock, a title that sleeps
// between looks at the keys, a close button that ends the run.
#pragma once

#include <chrono>

struct Edizione;

using orologio = std::chrono::steady_clock;

// Sets the edition's graphics mode and window title, prepares the pacing for
// it and hands the close button to the stop request; false if no mode.
bool aprischermoscrivania(const Edizione &ed);

// Waits until the next frame is due to be shown.
void aspettafotogramma();

// One more look at the keys while the title waits; false once the run was
// asked to end.
bool guardatitolo();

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
