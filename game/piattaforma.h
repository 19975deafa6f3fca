// SPDX-License-Identifier: MIT
// The seam of a real run: frames paced to the display, a title that waits
// for the player without keeping the processor busy, a working close button.
#pragma once

struct Attesa;

// Prepares the pacing for the mode just set and returns the seam to use.
const Attesa *attesareale();
