// SPDX-License-Identifier: MIT
// Windows pads: Allegro's DirectInput driver (or the multimedia one) reads
// them. An Xbox pad there has its stick on X and Y, both triggers on the one
// Z axis (the right one pulls it down), the d-pad as a hat, and A, Back and
// Start as buttons 1, 7 and 8. Allegro keeps showing an unplugged pad's last
// state and never finds a new one by itself, so a thread of our own asks
// the multimedia API once a second how many pads answer, and counts the
// times that number changed: the room's mark. The game's thread never waits
// for the multimedia API, which takes a while over slots with nothing in
// them (under Wine 8, every other second 4-17 ms, and 45-70 ms the first
// time).
#include <allegro.h>
#include <winalleg.h>
#include <mmsystem.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "pad.h"
#include "padwindows.h"

static std::atomic<unsigned> cambi{0};  // the times the number of pads answering changed
static unsigned allinstallazione = 0;   // the mark when the driver was installed
static std::thread vedetta;
static std::mutex serratura;
static std::condition_variable sveglia;
static bool basta = false;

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

// The first count, made while Allegro's driver is installed for the first
// time, is what that installation found.
static void conta()
{
   int prima = rispondono();
   std::unique_lock<std::mutex> chiave(serratura);
   while (!sveglia.wait_for(chiave, std::chrono::seconds(1), [] { return basta; })) {
      chiave.unlock();
      const int ora = rispondono();
      if (ora != prima)
         cambi++;
      prima = ora;
      chiave.lock();
   }
}

// The count is stopped before the process's end takes its thread away in
// the middle of the multimedia API. A plain flag and condition wake it: a
// std::jthread's stop request made the thread register an exit handler of
// the library's as it woke, which waits for the lock exit() holds while it
// runs this one, and the quit hung (2 of 20 under Wine).
static void fermaconta()
{
   {
      std::lock_guard<std::mutex> chiave(serratura);
      basta = true;
   }
   sveglia.notify_all();
   vedetta.join();
}

static unsigned impronta()
{
   if (!vedetta.joinable()) {
      vedetta = std::thread(conta);
      std::atexit(fermaconta);
   }
   return cambi;
}

static void descrivi(int n, Controlli &c)
{
   if (n == 0)
      allinstallazione = cambi;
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

// Any change of the number of pads since the driver was installed lets
// every pad go until it is installed again, at the next look.
static bool presente(int)
{
   return cambi == allinstallazione;
}

const Stanzapad padwindows = {.descrivi = descrivi, .presente = presente, .impronta = impronta};
