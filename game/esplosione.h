// SPDX-License-Identifier: MIT
// The explosion that the ship and the enemy share.
#pragma once

// Draws the next frame of an explosion at (x, y) and counts it in `tempo`;
// false, drawing nothing, once every frame has been drawn.
bool esplodi(int &tempo, int x, int y);
