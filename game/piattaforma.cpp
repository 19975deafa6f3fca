// SPDX-License-Identifier: MIT
#include "piattaforma.h"

#include <allegro.h>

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

Piattaforma conattese(void (*fotogramma)(), bool (*titolo)())
{
   Piattaforma p = piattaformanulla;
   p.fotogramma = fotogramma;
   p.titolo = titolo;
   return p;
}
