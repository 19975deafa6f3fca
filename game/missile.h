// SPDX-License-Identifier: MIT
// The ship's one missile, and the two hit tests.
#pragma once

#include "edizione.h"

// True when two boxes overlap; boxes that only share an edge overlap.
bool sovrapposte(int ax, int ay, Scatola a, int bx, int by, Scatola b);

// Docks the missile at the ship's nose, or draws it and flies it on.
void missile();

// Ship against enemy: contact takes the ship out of play.
void collisione();

// Missile against enemy: a hit takes the enemy out and ends the flight.
void cattivocolpito();
