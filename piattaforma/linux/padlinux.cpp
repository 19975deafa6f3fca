// SPDX-License-Identifier: MIT
// Linux pads: Allegro's driver reads /dev/input/jsN (or the device an
// allegro.cfg names); the kernel's own map of the same device says which of
// its axes and buttons are the stick, the d-pad, A, the right trigger, Start
// and Back, whatever pad it is.
#include <allegro.h>

#include <cstdio>

#include "padlinux.h"

#include "joydev.h"
#include "pad.h"

// The device Allegro's driver opened for pad n, found the way it finds it:
// the configuration's joystick_device_N (joystick_device for the first),
// else /dev/input/jsN, else /dev/jsN. Opened to watch; false if none opens.
static bool apri(int n, Mappa &m)
{
   char voce[32], percorso[256];
   std::snprintf(voce, sizeof voce, "joystick_device_%d", n);
   const char *nome = get_config_string("joystick", voce, nullptr);
   if (!nome && n == 0)
      nome = get_config_string("joystick", "joystick_device", nullptr);
   if (nome)
      return aprijoydev(n, nome, m);
   std::snprintf(percorso, sizeof percorso, "/dev/input/js%d", n);
   if (aprijoydev(n, percorso, m))
      return true;
   std::snprintf(percorso, sizeof percorso, "/dev/js%d", n);
   return aprijoydev(n, percorso, m);
}

// Allegro's stick and axis for the kernel's axis a: its driver gives each
// stick of joy[n] the next num_axis axes in the kernel's order.
static Asse asseallegro(int n, int a)
{
   for (int s = 0, primo = 0; s < joy[n].num_sticks; primo += joy[n].stick[s++].num_axis)
      if (a < primo + joy[n].stick[s].num_axis)
         return Asse{s, a - primo};
   return Asse{};
}

// Allegro's key a button holds, 0 for none.
static int tastodi(Controllo c)
{
   switch (c) {
   case sparo:
      return KEY_SPACE;
   case indietro:
      return KEY_ESC;
   case crocesu:
      return KEY_UP;
   case crocegiu:
      return KEY_DOWN;
   case crocesinistra:
      return KEY_LEFT;
   case crocedestra:
      return KEY_RIGHT;
   default:
      return 0;
   }
}

static void descrivi(int n, Comandi &c)
{
   Mappa m;
   if (!apri(n, m))
      return;
   for (int a = 0; a < m.assi; a++) {
      const Asse dove = asseallegro(n, a);
      switch (m.asse[a]) {
      case levettax:
         c.orizzontali[0] = dove;
         break;
      case levettay:
         c.verticali[0] = dove;
         break;
      case crocex:
         c.orizzontali[1] = dove;
         break;
      case crocey:
         c.verticali[1] = dove;
         break;
      case grilletto:
         c.grilletto = dove;
         break;
      default:
         break;
      }
   }
   for (int b = 0; b < m.pulsanti && b < MAX_JOYSTICK_BUTTONS; b++) {
      c.tasto[b] = tastodi(m.pulsante[b]);
      if (m.pulsante[b] == avvio)
         c.avvio = b;
   }
}

// A trigger at rest is at the bottom of its axis: pulling it raises it.
const Stanzapad padlinux = {.descrivi = descrivi, .presente = joydevpresente};
