// SPDX-License-Identifier: MIT
#include "attesa.h"

#include <allegro.h>

// Until start-up picks a seam, frames come at once and the title never holds.
static void subito() {}
static bool nontrattenere()
{
   return false;
}
static const Attesa attesaimmediata = {subito, nontrattenere};

const Attesa *attesa = &attesaimmediata;
volatile int uscita = 0;

void azzeraattesa()
{
   attesa = &attesaimmediata;
   uscita = 0;
}

bool finecorsa()
{
   return key[KEY_ESC] || uscita;
}
