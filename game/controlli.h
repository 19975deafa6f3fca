// SPDX-License-Identifier: MIT
// Checks made on each file before Allegro reads it, so that a missing,
// damaged or foreign file gets a clear message instead of a crash or a
// half-loaded picture.
#pragma once

enum Formato { formatobmp, formatowav, formatomidi };

// What is wrong with the file for its format, or a null pointer if nothing.
const char *difettofile(const char *file, Formato formato);

// What the file should have been, for a loader that still refused it.
const char *descriviformato(Formato formato);
