// SPDX-License-Identifier: MIT
// The desktop's frame pacing: frames on a steady clock, 60 a second on every
// display.
#pragma once

#include <chrono>

using orologio = std::chrono::steady_clock;

// The game counts in frames of 1/60 s: its speeds are steps a frame, so the
// display's own rate (75, 144, 240 Hz...) never sets the pace. Each frame
// is shown on the display's next refresh after it is sent.
constexpr int frequenza = 60;

// Sets the frames' period, the beat starting now; returns it.
orologio::duration preparaattesa();

// The frames' period the pacing keeps.
orologio::duration passo();

// The moment the frame asked for at `ora` is due, moving `atteso` (when the
// next one is) on by one `passo`: each frame one period after the last, or a
// new beat at `ora` after the title or when far behind.
orologio::time_point battito(orologio::time_point ora, orologio::time_point &atteso,
                             orologio::duration passo);

// Sleeps until the next frame is due.
void attendibattito();
