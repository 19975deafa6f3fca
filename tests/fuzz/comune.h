// SPDX-License-Identifier: MIT
// What the fuzzing targets share: Allegro brought up once on the harness's
// own drivers (piloti.cpp), and the hand-driven mixer and timer.
#pragma once

#include <allegro.h>

#include <cstdint>

// Frames the mixer makes at a time.
const int bloccomescolato = 256;

// Allegro with a system, a hand-ticked timer, sound through its mixer and
// MIDI through DIGMID on the game's patch set, 32-bit colours laid out as on
// a display. Once per process.
void preparaallegro();

// Mixes one stereo block of `bloccomescolato` frames.
void mescola(int16_t *blocco);
