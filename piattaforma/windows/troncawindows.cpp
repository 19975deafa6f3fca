// SPDX-License-Identifier: MIT
// The watchdog's end on Windows: the process terminated outright, as no
// ExitProcess would be, whose detaching of each library waits on the very
// threads that may be stuck.
#include <windows.h>

#include "guardia.h"

void tronca(const char *riga, int lunghezza, int stato)
{
   DWORD scritto;
   WriteFile(GetStdHandle(STD_ERROR_HANDLE), riga, DWORD(lunghezza), &scritto, nullptr);
   TerminateProcess(GetCurrentProcess(), UINT(stato));
   ExitProcess(UINT(stato));  // not reached: Windows ends the process above
}
