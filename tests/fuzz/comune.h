// SPDX-License-Identifier: MIT
// What the fuzzing targets share: Allegro brought up once, before the first
// input, on the harness's own drivers (comune.cpp, in every target, and
// piloti.cpp), and the hand-driven mixer.
#pragma once

#include <allegro.h>

#include <cstdint>

// Frames the mixer makes at a time.
const int bloccomescolato = 256;

// Mixes one stereo block of `bloccomescolato` frames.
void mescola(int16_t *blocco);
