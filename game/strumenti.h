// SPDX-License-Identifier: MIT
// The game's own MIDI patch set: Debian's freepats, indexed by the build in
// strumenti/default.cfg of each edition's folder.
#pragma once

#include <cstddef>

// What the look at the patch set found.
enum StatoStrumenti {
   strumentialtrui,      // the player's Allegro configuration chooses the patches
   strumentiassenti,     // no index in strumenti/
   strumentiincompleti,  // the index names patches that are not there
   strumentipronti,      // every patch of the index is there
};

// Points Allegro's software synthesiser at the game's patch set, unless the
// player's configuration names one, and looks whether it is whole. Where it
// is not, `perche` says what is missing, naming the folder.
StatoStrumenti sceglistrumenti(char *perche, std::size_t spazio);
