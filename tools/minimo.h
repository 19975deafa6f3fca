// SPDX-License-Identifier: MIT
// Headless play that skips the pixels: the frame buffer and the screen are
// swapped for 1x1 bitmaps after start-up. Allegro clips every blit, sprite
// and text to its target, so the game logic runs exactly as it does at full
// size while drawing costs next to nothing.
#pragma once

// Puts the 1x1 buffer and screen in place of the edition's own.
void disegnominimo();

// Puts the edition's own buffer and screen back, before shutdown.
void disegnovero();
