// SPDX-License-Identifier: MIT
// Putting frames on screen, and the scrolling backdrop behind them.
#pragma once

// Waits for the frame's moment, shows the buffer and clears it.
void doppiobuffering();

// Draws the backdrop into the cleared buffer and moves it on.
void fondale();

// Builds the backdrop strip from two copies of the backdrop picture.
void costruiscistriscia();
