// SPDX-License-Identifier: MIT
// The Windows platform: Allegro's DirectX and multimedia drivers, the
// desktop's pacing, the console's close and Ctrl+C as stop requests.
#include <windows.h>

#include <cstdlib>

#include "edizione.h"
#include "nulla.h"
#include "piattaforma.h"
#include "scrivania.h"

// Ctrl+C, Ctrl+Break, a closing console, logging off: end through the normal
// shutdown. Windows ends the process once this returns from the last three,
// so for them it waits here; the main loop's exit ends the process first.
static BOOL WINAPI richiestafine(DWORD evento)
{
   chiedifine();
   if (evento != CTRL_C_EVENT && evento != CTRL_BREAK_EVENT)
      Sleep(INFINITE);
   return TRUE;
}

static void sonnonormale()
{
   timeEndPeriod(1);
}

// Sleep's grain is 15.6 ms unless a program asks for 1 ms: a frame is 16.7.
static void sonnofine()
{
   if (timeBeginPeriod(1) == TIMERR_NOERROR)
      std::atexit(sonnonormale);
}

static bool aprischermo(const Edizione &ed)
{
   if (!aprischermoscrivania(ed))
      return false;
   SetConsoleCtrlHandler(richiestafine, TRUE);
   sonnofine();
   return true;
}

// Allegro's own drivers say why they fail and keep their own quiet.
const Piattaforma piattaformadelsistema = {
    .nome = "windows",
    .primadiallegro = niente,
    .perchenonparte = nessunmotivo,
    .zittiscisonoro = nessunsilenzio,
    .aprischermo = aprischermo,
    .avvisa = nessunavviso,
    .fotogramma = aspettafotogramma,
    .titolo = guardatitolo,
};
