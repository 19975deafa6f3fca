// SPDX-License-Identifier: MIT
// One frame of the game: the fixed sequence of routines.
#pragma once

// Runs one frame of the edition in play.
void fotogramma();
