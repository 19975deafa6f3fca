// SPDX-License-Identifier: MIT
// The Windows platform: Allegro's DirectX and multimedia drivers, the
// desktop's window and pacing, the console's close and Ctrl+C as stop
// requests, the program's own folder as the working one, refusals in a
// message box.
#include <allegro.h>
#include <winalleg.h>
#include <mmsystem.h>

#include <cstdlib>
#include <cwchar>
#include <string>
#include <thread>

#include "comandi.h"
#include "edizione.h"
#include "finestrawindows.h"
#include "guardia.h"
#include "nulla.h"
#include "pad.h"
#include "padwindows.h"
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

// The game reads its files from the working folder; a shortcut, a console
// elsewhere or a double click may start it anywhere, so it moves beside its
// program first, where the zip and the installer put the files. And it
// counts the desktop in the display's own pixels: on a display scaled above
// 100 % Windows would otherwise stretch the window, and blur the whole
// factors it is enlarged by.
static void preparaprocesso()
{
   SetProcessDPIAware();
   wchar_t percorso[32768];
   const DWORD n = GetModuleFileNameW(nullptr, percorso, sizeof percorso / sizeof percorso[0]);
   wchar_t *barra = n ? std::wcsrchr(percorso, L'\\') : nullptr;
   if (!barra || n >= sizeof percorso / sizeof percorso[0])
      return;  // nowhere better to look than where it was started
   *barra = 0;
   SetCurrentDirectoryW(percorso);
}

// What a player can do about each kind of refusal, in the order of Rifiuto.
static const char *const consigli[] = {
    "The game's files are incomplete or damaged. Reinstall Aerolla, or unpack the zip again: "
    "each program needs the files of its own folder beside it.",
    "Windows could not start the game's graphics, sound or input (DirectX). Restart Windows "
    "and try again.",
    "Start the game again; if it keeps happening, restart Windows.",
    "The display cannot show the game. Check Settings > System > Display (32-bit colour, a "
    "resolution at least this large), then start the game again.",
    "Start the game with no option, or with --window or --fullscreen.",
};

// A program started from Explorer or the Start menu has no console: every
// refusal is also told in a message box, once the game's window is gone. The
// box runs on a thread of its own, whose message queue owes nothing to what
// Allegro's shutdown left on this one.
static void avvisa(const Edizione &ed, Rifiuto tipo, const char *riga)
{
   const std::string testo = std::string(riga) + "\n\n" + consigli[tipo];
   std::thread([&] {
      MessageBoxA(nullptr, testo.c_str(), ed.titolo, MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
   }).join();
}

static bool aprischermo(const Edizione &ed)
{
   if (!aprischermoscrivania(ed, finestrawindows))
      return false;
   SetConsoleCtrlHandler(richiestafine, TRUE);
   // Sleep's grain is 15.6 ms unless a program asks for 1 ms: a frame is 16.7.
   if (timeBeginPeriod(1) == TIMERR_NOERROR)
      std::atexit([] { timeEndPeriod(1); });
   avviapad(padwindows);  // DirectInput takes the pads with the game's window
   return true;
}

// The watchdog's end on Windows: the process terminated outright, as no
// ExitProcess would be, whose detaching of each library waits on the very
// threads that may be stuck.
[[noreturn]] static void troncawindows(const char *riga, int lunghezza, int stato)
{
   DWORD scritto;
   WriteFile(GetStdHandle(STD_ERROR_HANDLE), riga, DWORD(lunghezza), &scritto, nullptr);
   TerminateProcess(GetCurrentProcess(), UINT(stato));
   ExitProcess(UINT(stato));  // not reached: Windows ends the process above
}

static void congedowindows(int stato)
{
   armaguardia(stato, troncawindows);
}

// Allegro's own drivers say why they fail and keep their own quiet.
const Piattaforma piattaformadelsistema = {
    .nome = "windows",
    .opzioni = opzioniscrivania,
    .primadiallegro = preparaprocesso,
    .perchenonparte = nessunmotivo,
    .zittiscisonoro = nessunsilenzio,
    .aprischermo = aprischermo,
    .avvisa = avvisa,
    .attendifotogramma = attendicopia,
    .guardatasti = guardatasti,
    .congedo = congedowindows,
};
