// SPDX-License-Identifier: MIT
#include "sistema.h"

#include <windows.h>

#include <cstdlib>

#include "attesa.h"

// Ctrl+C, Ctrl+Break, a closing console, logging off: end through the normal
// shutdown. Windows ends the process once this returns from the last three,
// so for them it waits here; the main loop's exit ends the process first.
static BOOL WINAPI richiestafine(DWORD evento)
{
   uscita = 1;
   if (evento != CTRL_C_EVENT && evento != CTRL_BREAK_EVENT)
      Sleep(INFINITE);
   return TRUE;
}

void fermasurichiesta()
{
   SetConsoleCtrlHandler(richiestafine, TRUE);
}

static void sonnonormale()
{
   timeEndPeriod(1);
}

// Sleep's grain is 15.6 ms unless a program asks for 1 ms: a frame is 16.7.
void sonnofine()
{
   if (timeBeginPeriod(1) == TIMERR_NOERROR)
      std::atexit(sonnonormale);
}
