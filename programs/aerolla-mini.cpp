// The mini edition: the core of the game at 320x200.
#include <allegro.h>

#include "avvio.h"

int main()
{
   return gioca(edizionemini);
}
END_OF_MAIN()
