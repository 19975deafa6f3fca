// SPDX-License-Identifier: MIT
// The system driver, the keyboard's, and the lists Allegro picks its drivers
// from: one driver of ours per kind (the screen's, the sound's and the
// timer's list theirs in their files), MIDI through Allegro's own software
// synthesiser, no mouse and no joystick (the page reads the pads).
#include <cstdio>

#include "pilota.h"

// ponte.js: the page's keys listened to, and no longer. The keys' state is
// the room's (web.cpp): the page hands it each key, Allegro keeps key[].
extern "C" int ascoltapagina();
extern "C" void nonascoltare();

// Filled by name: the structure has some forty members, most left empty.
// The browser's page is the whole machine: nothing to start, nor to stop
// (the page outlives the program). The program's name is for Allegro's
// configuration lookups. A page has no console: messages go to the
// browser's one. Allegro asks for a depth before choosing a mode; the page
// takes any size.
static SYSTEM_DRIVER sistema()
{
   SYSTEM_DRIVER d = pilota<SYSTEM_DRIVER>(AL_ID('W', 'E', 'B', 'S'), "Browser");
   d.init = [] { return 0; };
   d.exit = [] {};
   d.get_executable_name = [](char *nome, int n) { ustrzcpy(nome, n, "/aerolla"); };
   d.message = [](const char *testo) { std::fputs(testo, stderr); };
   d.desktop_color_depth = [] { return 32; };
   return d;
}

// Allegro keeps key[] itself from the presses and releases it is handed.
static KEYBOARD_DRIVER tastiera()
{
   KEYBOARD_DRIVER d = pilota<KEYBOARD_DRIVER>(AL_ID('W', 'E', 'B', 'K'), "DOM keys");
   d.init = ascoltapagina;
   d.exit = nonascoltare;
   return d;
}

extern "C" {

SYSTEM_DRIVER system_web = sistema();

KEYBOARD_DRIVER keyboard_web = tastiera();

_DRIVER_INFO _system_driver_list[] = {
    {system_web.id, &system_web, TRUE}, {SYSTEM_NONE, &system_none, FALSE}, {0, nullptr, 0}};

_DRIVER_INFO _keyboard_driver_list[] = {{keyboard_web.id, &keyboard_web, TRUE}, {0, nullptr, 0}};

_DRIVER_INFO _mouse_driver_list[] = {{0, nullptr, 0}};

_DRIVER_INFO _midi_driver_list[] = {{MIDI_DIGMID, &midi_digmid, TRUE}, {0, nullptr, 0}};

_DRIVER_INFO _joystick_driver_list[] = {{0, nullptr, 0}};
}
