// SPDX-License-Identifier: MIT
// The null platform's routines, for a room that has nothing of its own to do
// at that point of the contract.
#pragma once

#include "piattaforma.h"

// No options of its own: any argument is refused.
const char *nessunaopzione(int argc, char **argv);
// Nothing to leave out before Allegro starts.
void niente();
// No word beyond Allegro's own on why it could not start.
const char *nessunmotivo();
// No sound library of the platform's own to silence.
void nessunsilenzio(bool zitto);
// No process of its own to watch at the end: the run's end is left alone.
void nessuncongedo(int stato);
