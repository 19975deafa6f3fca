// SPDX-License-Identifier: MIT
// One program of the game: the edition named AEROLLA_EDIZIONE, which the
// build sets for each program it makes from this file.
#include <allegro.h>

#include "avvio.h"

int main()
{
   return gioca(*trovaedizione(AEROLLA_EDIZIONE));
}
END_OF_MAIN()
