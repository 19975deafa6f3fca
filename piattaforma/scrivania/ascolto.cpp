// SPDX-License-Identifier: MIT
#include "ascolto.h"

#include <allegro.h>

#include <mutex>

#include "battute.h"
#include "comandi.h"

// Written from the keyboard driver's thread and the game's. Each change to
// a key's entry in Allegro's key array is decided from several of these at
// once, so the callback, the pads and the looks decide and write under one
// lock, and the callback writes the key's entry itself after Allegro's own
// unlocked write: a look or a pad that wrote from what it read just before
// an edge is put right as soon as the edge is heard.
static std::mutex serratura;
static volatile char datastiera[KEY_MAX];    // down on the keyboard
static volatile char dalpad[KEY_MAX];        // held by a pad
static Battute battute;                      // the keyboard's taps not yet seen
static volatile int cambio = 0;              // F11 or Alt+Enter went down
static volatile int tastocambio = 0;         // the one of them held, if any
static volatile bool prossimafinta = false;  // the Pause key's next edge is no press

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

// Allegro's entry for key k: down while the keyboard, a pad or a tap holds it.
static void scrivi(int k)
{
   key[k] = datastiera[k] || dalpad[k] || battute.trattiene(k) ? -1 : 0;
}

// Allegro calls this from its keyboard driver after it has set key[]. A key
// let go on the keyboard that a pad still holds, or tapped between two
// looks, stays down. The taps hear each edge of the keyboard's own keys: a
// key going down that the keyboard already held is a repeat.
static void tastobasso(int codice)
{
   const int k = codice & 0x7f;
   const bool giu = !(codice & 0x80);
   std::lock_guard<std::mutex> chiave(serratura);
   sentocambio(k, giu);
   if (giu && !datastiera[k])
      battute.giu(k);
   else if (!giu)
      battute.su(k);
   // Once a press, not at each repeat. Allegro's Pause key goes down at one
   // press and up at the next, its releases unheard: each edge is a press.
   if (k == KEY_PAUSE ? !prossimafinta : giu && !datastiera[k])
      chieditasto(k);
   datastiera[k] = giu;
   scrivi(k);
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
   battute.azzera();
   keyboard_lowlevel_callback = tastobasso;
}

void pausafinta(bool finta)
{
   prossimafinta = finta;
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
   std::lock_guard<std::mutex> chiave(serratura);
   if (dalpad[k] == tenuto)
      return;  // only a change touches the key array
   dalpad[k] = tenuto;
   scrivi(k);
}

void guardatastiera()
{
   std::lock_guard<std::mutex> chiave(serratura);
   battute.guarda(scrivi);  // a key let go is no longer held by its tap
}
