// SPDX-License-Identifier: MIT
// The enemy: its zig-zag patrol, its explosion and its return.
#pragma once

// Draws the enemy while it is in play.
void nemico();

// Moves the enemy one step of its climb, dive or advance.
void movimentonemico();

// Draws the enemy's explosion, or brings it back with a point when over.
void esplcattivo();
