// SPDX-License-Identifier: MIT
// The player's ship: drawn, steered, exploded and brought back.
#pragma once

// Draws the ship while it is in play.
void player();

// Steers the ship with the arrow keys inside its limits; SPACE fires.
void movimentotasti();

// Draws the ship's explosion, or brings the ship back when it is over.
void esplgioc();
