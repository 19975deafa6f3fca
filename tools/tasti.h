// SPDX-License-Identifier: MIT
// The keys of a key script, as the replay reads them and the soak plays
// them: one letter per key (L R U D S E: left, right, up, down, SPACE, ESC),
// a line per look at the keyboard, "-" for none. In a key mask, bit i is the
// i-th key of that list.
#pragma once

#include <cstdint>
#include <string>

enum MascheraTasti {
   sinistra = 1,
   destra = 2,
   su = 4,
   giu = 8,
   spazio = 16,
   esc = 32,
   frecceespazio = 31,  // every key but ESC
};

// The keys of a script line as a mask, or -1 when it holds another letter
// (written to *ignota). Spaces, tabs and carriage returns are no keys.
int mascheradiriga(const std::string &riga, char *ignota);

// Allegro's key array holding just the keys of `maschera`.
void premi(int maschera);

// The script line of `maschera`: its letters, or "-" for none.
std::string rigaditasti(int maschera);

// Prints `righe` lines of a seeded random key script: a random set of the
// arrows and SPACE (each with a chance of 3 in 10) held for 1 to 30 lines,
// then another; with `conesc`, about one line in 5000 is ESC instead, which ends
// a game in play. The same seed always prints the same script.
void stampacopione(uint32_t seme, long righe, bool conesc);
