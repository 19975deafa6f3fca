// SPDX-License-Identifier: MIT
// What the fuzzing targets share: Allegro brought up once, before the first
// input, on the harness's own drivers (comune.cpp, in every target, and
// piloti.cpp), and the hand-driven mixer.
#pragma once

#include <allegro.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "ispezione.h"

// Frames the mixer makes at a time.
const int bloccomescolato = 256;

// Mixes one stereo block of `bloccomescolato` frames.
void mescola(int16_t *blocco);

// The input checked as start-up checks a file of `formato`, then loaded by
// `carica` as start-up loads it; null where either refuses it.
template <typename T>
T *caricato(const uint8_t *dati, size_t dimensione, Formato formato,
            T *(*carica)(const std::vector<uint8_t> &))
{
   std::vector<uint8_t> file(dati, dati + dimensione);
   return controlladati(formato, file) ? nullptr : carica(file);
}
