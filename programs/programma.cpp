// SPDX-License-Identifier: MIT
// One program of the game: the edition named AEROLLA_EDIZIONE, which the
// build sets for each program it makes from this file. The command line is
// the platform's: window or full screen on the desktop.
#include <allegro.h>

#include "avvio.h"

int main(int argc, char **argv)
{
   return gioca(*trovaedizione(AEROLLA_EDIZIONE), argc, argv);
}
END_OF_MAIN()
