// SPDX-License-Identifier: MIT
#include "tasti.h"

#include <allegro.h>

#include <cstdio>
#include <random>

namespace {

// In mask order.
const struct {
   char lettera;
   int tasto;
} tasti[] = {
    {'L', KEY_LEFT}, {'R', KEY_RIGHT}, {'U', KEY_UP},
    {'D', KEY_DOWN}, {'S', KEY_SPACE}, {'E', KEY_ESC},
};
const int numerotasti = sizeof tasti / sizeof tasti[0];

}  // namespace

// A letter's index in tasti is its bit, so "LS" gives 1|16 = 17, and a repeated letter sets the
// same bit again.
int mascheradiriga(const std::string &riga, char *ignota)
{
   int maschera = 0;
   for (char c : riga) {
      if (c == '-' || c == ' ' || c == '\r' || c == '\t')
         continue;
      int i = 0;
      while (i < numerotasti && tasti[i].lettera != c)
         i++;
      if (i == numerotasti) {
         *ignota = c;
         return -1;
      }
      maschera |= 1 << i;
   }
   return maschera;
}

void premi(int maschera)
{
   // Every key is cleared first, so the keys held at the previous look are released.
   for (int k = 0; k < KEY_MAX; k++)
      key[k] = 0;
   for (int i = 0; i < numerotasti; i++)
      key[tasti[i].tasto] = (maschera >> i) & 1;
}

std::string rigaditasti(int maschera)
{
   std::string riga;
   for (int i = 0; i < numerotasti; i++)
      if ((maschera >> i) & 1)
         riga += tasti[i].lettera;
   // An empty mask prints "-", which mascheradiriga reads back as 0.
   return riga.empty() ? "-" : riga;
}

void stampacopione(uint32_t seme, long righe, bool conesc)
{
   std::mt19937 caso(seme);
   int tenuti = 0;
   long resto = 0;
   for (long n = 0; n < righe; n++) {
      // resto starts at 0, so the first line draws a set, and a draw of resto = 2 keeps that set
      // for three lines.
      if (resto-- == 0) {
         tenuti = 0;
         for (int bit = 1; bit <= spazio; bit <<= 1)
            if (caso() % 10 < 3)
               tenuti |= bit;
         resto = caso() % 30;
      }
      // With conesc this draws once per line, which shifts the random stream, so the held sets
      // also differ from a script made without --esc.
      const bool fine = conesc && caso() % 5000 == 0;
      std::puts(rigaditasti(fine ? esc : tenuti).c_str());
   }
}
