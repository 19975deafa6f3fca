// SPDX-License-Identifier: MIT
// Files already read into memory, decoded by Allegro's own loaders.
#pragma once

#include <allegro.h>

#include <cstdint>
#include <vector>

// A picture from the bytes of a BMP file, in the screen's 32-bit colours,
// top-down pictures the right way up.
BITMAP *immaginedamemoria(const std::vector<uint8_t> &dati, RGB *colori);

// A WAV sample from the bytes of its file.
SAMPLE *suonodamemoria(const std::vector<uint8_t> &dati);

// A MIDI tune from the bytes of its file, as the file check passed them.
MIDI *musicadamemoria(const std::vector<uint8_t> &dati);
