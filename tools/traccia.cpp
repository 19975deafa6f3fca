// SPDX-License-Identifier: MIT
#include "traccia.h"

#include <cstdio>

#include "edizione.h"
#include "stato.h"

void stampastato()
{
   // Without partita, only the entries marked mini print; each value comes from valorestato.
   for (int i = 0; i < numerovocistato; i++)
      if (edizione->partita || vocistato[i].mini)
         std::printf(" %s=%ld", vocistato[i].nome, valorestato(vocistato[i]));
}
