// SPDX-License-Identifier: MIT
// The system driver and the lists Allegro picks its drivers from: one driver
// of ours per kind, MIDI through Allegro's own software synthesiser.
#include "web.h"

#include <cstdio>
#include <cstring>

// The browser's page is the whole machine: nothing to start.
static int avviasistema()
{
   os_type = OSTYPE_UNIX;
   return 0;
}

// Nor to stop: the page outlives the program.
static void chiudisistema() {}

// The program's name, for Allegro's configuration lookups.
static void nomeprogramma(char *uscita, int dimensione)
{
   std::strncpy(uscita, "/aerolla", dimensione);
   uscita[dimensione - 1] = '\0';
}

// A page has no console: messages go to the browser's one.
static void messaggio(const char *testo)
{
   std::fputs(testo, stderr);
}

// Allegro asks before choosing a mode; the page takes any size.
static int profondita()
{
   return 32;
}

// Filled by name: the structure has some forty members, most left empty.
static SYSTEM_DRIVER sistema()
{
   SYSTEM_DRIVER d = pilota<SYSTEM_DRIVER>(SYSTEM_WEB, "Browser");
   d.init = avviasistema;
   d.exit = chiudisistema;
   d.get_executable_name = nomeprogramma;
   d.message = messaggio;
   d.desktop_color_depth = profondita;
   return d;
}

extern "C" {

SYSTEM_DRIVER system_web = sistema();

_DRIVER_INFO _system_driver_list[] = {
    {SYSTEM_WEB, &system_web, TRUE}, {SYSTEM_NONE, &system_none, FALSE}, {0, nullptr, 0}};

_DRIVER_INFO _gfx_driver_list[] = {{GFX_WEB, &gfx_web, TRUE}, {0, nullptr, 0}};

_DRIVER_INFO _keyboard_driver_list[] = {{KEYBOARD_WEB, &keyboard_web, TRUE}, {0, nullptr, 0}};

_DRIVER_INFO _mouse_driver_list[] = {{0, nullptr, 0}};

_DRIVER_INFO _timer_driver_list[] = {{TIMER_WEB, &timer_web, TRUE}, {0, nullptr, 0}};

_DRIVER_INFO _digi_driver_list[] = {{DIGI_WEB, &digi_web, TRUE}, {0, nullptr, 0}};

_DRIVER_INFO _midi_driver_list[] = {{MIDI_DIGMID, &midi_digmid, TRUE}, {0, nullptr, 0}};

_DRIVER_INFO _joystick_driver_list[] = {{0, nullptr, 0}};
}
