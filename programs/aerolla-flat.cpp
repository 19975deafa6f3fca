// The flat edition: the full game over one opaque scrolling backdrop.
#include <allegro.h>

#include "avvio.h"

int main()
{
   return gioca(edizionepiatta);
}
END_OF_MAIN()
