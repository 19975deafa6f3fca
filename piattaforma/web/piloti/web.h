// SPDX-License-Identifier: MIT
// Allegro's drivers for the browser: one per kind, each in a file of its own,
// gathered into Allegro's driver lists by elenchi.cpp.
#pragma once

#include <allegro.h>
#include <allegro/internal/aintern.h>

#include "pilota.h"

#define SYSTEM_WEB AL_ID('W', 'E', 'B', 'S')
#define GFX_WEB AL_ID('W', 'E', 'B', 'G')
#define KEYBOARD_WEB AL_ID('W', 'E', 'B', 'K')
#define TIMER_WEB AL_ID('W', 'E', 'B', 'T')
#define DIGI_WEB AL_ID('W', 'E', 'B', 'D')

extern "C" {
extern SYSTEM_DRIVER system_web;
extern GFX_DRIVER gfx_web;
extern KEYBOARD_DRIVER keyboard_web;
extern TIMER_DRIVER timer_web;
extern DIGI_DRIVER digi_web;
}
