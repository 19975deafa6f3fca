// SPDX-License-Identifier: MIT
// Windows pads: Allegro's DirectInput driver (or the multimedia one) reads
// them. An Xbox pad there has its stick on X and Y, both triggers on the one
// Z axis (the right one pulls it down), the d-pad as a hat, and A, Back and
// Start as buttons 1, 7 and 8. Allegro keeps showing an unplugged pad's last
// state, so the multimedia API is asked twice a second how many pads
// answer; when fewer do than at the start, the pads are let go.
#include <allegro.h>
#include <winalleg.h>
#include <mmsystem.h>

#include "pad.h"
#include "padwindows.h"

static int allinizio = -1;  // pads answering the multimedia API at the start
static int sguardi = 0;
static bool persi = false;

// How many of the multimedia API's joystick slots answer.
static int rispondono()
{
   int n = 0;
   for (UINT id = 0; id < 16; id++) {
      JOYINFOEX stato = {};
      stato.dwSize = sizeof stato;
      stato.dwFlags = JOY_RETURNBUTTONS;
      n += joyGetPosEx(id, &stato) == JOYERR_NOERROR;
   }
   return n;
}

static void descrivi(int n, Comandi &c)
{
   allinizio = allinizio < 0 ? rispondono() : allinizio;
   const JOYSTICK_INFO &j = joy[n];
   for (int s = 0; s < j.num_sticks; s++) {
      const int i = j.stick[s].flags & JOYFLAG_ANALOGUE ? 0 : 1;  // the hat is not analogue
      if (c.orizzontali[i].levetta >= 0 || j.stick[s].num_axis < 2)
         continue;
      c.orizzontali[i] = Asse{s, 0};
      c.verticali[i] = Asse{s, 1};
      if (i == 0 && j.stick[s].num_axis == 3)
         c.grilletto = Asse{s, 2};
   }
   c.versogrilletto = -1;
   c.sogliagrilletto = 64;
   c.tasto[0] = KEY_SPACE;
   c.tasto[6] = KEY_ESC;
   c.avvio = 7;
}

// Every thirtieth frame, about twice a second: the multimedia API takes a
// while over slots with nothing in them.
static bool presente(int)
{
   if (!persi && ++sguardi % 30 == 0)
      persi = rispondono() < allinizio;
   return !persi;
}

const Stanzapad padwindows = {.descrivi = descrivi, .presente = presente};
