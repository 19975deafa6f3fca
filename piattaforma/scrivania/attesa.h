// SPDX-License-Identifier: MIT
// The desktop's frame pacing: frames on a steady clock, one period apart at
// the display's rate.
#pragma once

#include <chrono>

using orologio = std::chrono::steady_clock;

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

// Sleeps until the next frame is due.
void attendibattito();
