// SPDX-License-Identifier: MIT
#include "piattaforma.h"

#include <allegro.h>

// Keeps the platform in use and a stop flag that chiedifine sets, finechiesta and finecorsa read,
// and azzerapiattaforma clears while restoring the null platform.
const Piattaforma *piattaforma = &piattaformanulla;
static volatile int fine = 0;

void chiedifine()
{
   fine = 1;
}

bool finechiesta()
{
   return fine;
}

bool finecorsa()
{
   return key[KEY_ESC] || fine;
}

void azzerapiattaforma()
{
   piattaforma = &piattaformanulla;
   fine = 0;
}

Piattaforma conattese(void (*attendifotogramma)(), bool (*guardatasti)())
{
   // Starts from the null platform so every hook but the two waits stays headless.
   Piattaforma p = piattaformanulla;
   p.attendifotogramma = attendifotogramma;
   p.guardatasti = guardatasti;
   return p;
}
