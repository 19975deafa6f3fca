// SPDX-License-Identifier: MIT
// Checks made on each file before Allegro reads it, so that a missing,
// damaged or foreign file gets a clear message instead of a crash or a
// half-loaded picture.
#pragma once

#include <cstdint>
#include <vector>

enum Formato { formatobmp, formatowav, formatomidi };

// Reads the whole file into `dati` and checks it: what is wrong with it for
// its format, or a null pointer if nothing. Start-up hands the same bytes to
// Allegro, so each file is read from disk once. A WAV sound's bytes end
// with its sound data: Allegro's loader reads on to the end of what it is
// given and would take a later data chunk for a sound of its own.
const char *leggifile(const char *file, Formato formato, std::vector<uint8_t> &dati);

// The same check on bytes already read (the fuzzing harness's way in).
const char *controlladati(Formato formato, std::vector<uint8_t> &dati);

// What the file should have been, for a loader that still refused it.
const char *descriviformato(Formato formato);
