// SPDX-License-Identifier: MIT
// Linux pads: Allegro's driver reads /dev/input/jsN (or the device an
// allegro.cfg names); the kernel's own map of the same device says which of
// its axes and buttons are the stick, the d-pad, A, the right trigger, Start
// and Back, whatever pad it is.
#include <allegro.h>

#include <unistd.h>

#include <cstdio>
#include <initializer_list>

#include "padlinux.h"

#include "joydev.h"
#include "pad.h"

// The device Allegro's driver opens for pad n, found the way it finds it:
// the configuration's joystick_device_N (joystick_device for the first),
// else /dev/input/jsN, else /dev/jsN; false if there is none it may read.
static bool trova(int n, char *percorso, size_t spazio)
{
   char voce[32];
   std::snprintf(voce, sizeof voce, "joystick_device_%d", n);
   const char *nome = get_config_string("joystick", voce, nullptr);
   if (!nome && n == 0)
      nome = get_config_string("joystick", "joystick_device", nullptr);
   if (nome) {
      std::snprintf(percorso, spazio, "%s", nome);
      return access(percorso, R_OK) == 0;
   }
   for (const char *forma : {"/dev/input/js%d", "/dev/js%d"}) {
      std::snprintf(percorso, spazio, forma, n);
      if (access(percorso, R_OK) == 0)
         return true;
   }
   return false;
}

// Opened to watch; false if it does not open.
static bool apri(int n, Mappa &m)
{
   char percorso[256];
   return trova(n, percorso, sizeof percorso) && aprijoydev(n, percorso, m);
}

// How many pads Allegro's driver would open now: it opens them in order and
// stops at the first device missing. A device node comes and goes with its
// pad (the kernel makes it, udev lets the player read it), so the count
// changes when a pad is plugged in or out: one or two system calls a look
// without pads.
static unsigned impronta()
{
   char percorso[256];
   unsigned n = 0;
   while (n < MAX_JOYSTICKS && trova(n, percorso, sizeof percorso))
      n++;
   return n;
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

// Allegro's key each control held as a button holds, 0 for none.
static int tastodi(Controllo c)
{
   static const int tasti[] = {0, 0,       0,      0,        0,        0,        KEY_SPACE,
                               0, KEY_ESC, KEY_UP, KEY_DOWN, KEY_LEFT, KEY_RIGHT};
   static_assert(sizeof tasti / sizeof tasti[0] == crocedestra + 1);
   return tasti[c];
}

static void descrivi(int n, Controlli &c)
{
   Mappa m;
   if (!apri(n, m))
      return;
   for (int a = 0; a < m.assi; a++) {
      Asse *posto[] = {nullptr,           &c.orizzontali[0], &c.verticali[0],
                       &c.orizzontali[1], &c.verticali[1],   &c.grilletto};
      if (m.asse[a] <= grilletto && posto[m.asse[a]])
         *posto[m.asse[a]] = asseallegro(n, a);
   }
   for (int b = 0; b < m.pulsanti && b < MAX_JOYSTICK_BUTTONS; b++) {
      c.tasto[b] = tastodi(m.pulsante[b]);
      if (m.pulsante[b] == avvio)
         c.avvio = b;
   }
}

// A trigger at rest is at the bottom of its axis: pulling it raises it.
const Stanzapad padlinux = {.descrivi = descrivi, .presente = joydevpresente, .impronta = impronta};
