// SPDX-License-Identifier: MIT
#include "ascolto.h"

#include <allegro.h>

#include "comandi.h"

// Written from the keyboard driver's thread and the game's: Allegro's own
// key array is kept the same way.
static volatile char datastiera[KEY_MAX];  // down on the keyboard
static volatile char dalpad[KEY_MAX];      // held by a pad
static volatile int cambio = 0;            // F11 or Alt+Enter went down
static volatile int tastocambio = 0;       // the one of them held, if any

// A switch is asked for once per press: the key must go up before it asks
// again.
static void sentocambio(int tasto, bool giu)
{
   const bool alt = key_shifts & KB_ALT_FLAG;
   if (!giu) {
      if (tasto == tastocambio)
         tastocambio = 0;
   } else if (tasto != tastocambio &&
              (tasto == KEY_F11 || (alt && (tasto == KEY_ENTER || tasto == KEY_ENTER_PAD)))) {
      tastocambio = tasto;
      cambio = 1;
   }
}

// Allegro calls this from its keyboard driver after it has set key[]. A key
// let go on the keyboard that a pad still holds stays down.
static void tastobasso(int codice)
{
   const int k = codice & 0x7f;
   const bool giu = !(codice & 0x80);
   sentocambio(k, giu);
   if (giu && !datastiera[k] && comandodi(k) >= 0)  // once a press, not at each repeat
      chiedi(Comando(comandodi(k)));
   datastiera[k] = giu;
   if (!giu && dalpad[k])
      key[k] = -1;
}

void ascolta()
{
   if (keyboard_lowlevel_callback == tastobasso)
      return;
   for (int k = 0; k < KEY_MAX; k++) {
      datastiera[k] = key[k] != 0;
      dalpad[k] = 0;
   }
   cambio = 0;
   tastocambio = 0;
   keyboard_lowlevel_callback = tastobasso;
}

bool cambiochiesto()
{
   if (!cambio)
      return false;
   cambio = 0;
   return true;
}

void tienidalpad(int k, bool tenuto)
{
   dalpad[k] = tenuto;
   key[k] = tenuto || datastiera[k] ? -1 : 0;
}
