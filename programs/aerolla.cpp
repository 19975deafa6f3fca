// The full edition: sky, scrolling layer, music and the whole game.
#include <allegro.h>

#include "avvio.h"

int main()
{
   return gioca(edizionepiena);
}
END_OF_MAIN()
