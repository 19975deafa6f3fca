// SPDX-License-Identifier: MIT
// Allegro's drivers for the browser: one per kind, each in a file of its own,
// gathered into Allegro's driver lists by elenchi.cpp.
#pragma once

#include <allegro.h>
#include <allegro/internal/aintern.h>

#define SYSTEM_WEB AL_ID('W', 'E', 'B', 'S')
#define GFX_WEB AL_ID('W', 'E', 'B', 'G')
#define KEYBOARD_WEB AL_ID('W', 'E', 'B', 'K')
#define TIMER_WEB AL_ID('W', 'E', 'B', 'T')
#define DIGI_WEB AL_ID('W', 'E', 'B', 'D')

// A driver of any kind with its identity filled in, every method empty.
template <typename Driver> Driver driverweb(int id, const char *nome)
{
   Driver d = {};
   d.id = id;
   d.name = d.desc = empty_string;
   d.ascii_name = nome;
   return d;
}

extern "C" {
extern SYSTEM_DRIVER system_web;
extern GFX_DRIVER gfx_web;
extern KEYBOARD_DRIVER keyboard_web;
extern TIMER_DRIVER timer_web;
extern DIGI_DRIVER digi_web;
}
