// SPDX-License-Identifier: MIT
// Allegro's drivers for the fuzzing harness: a system with nothing to start,
// a timer the harness ticks by hand, a sound card whose voices are Allegro's
// own mixer, and MIDI through Allegro's DIGMID synthesiser on that mixer.
#include "comune.h"

#include <allegro/internal/aintern.h>

#include <cstring>

#include "mescolatore.h"
#include "pilota.h"

#define SYSTEM_PROVA AL_ID('P', 'R', 'V', 'S')
#define TIMER_PROVA AL_ID('P', 'R', 'V', 'T')
#define DIGI_PROVA AL_ID('P', 'R', 'V', 'D')

static int nulla()
{
   return 0;
}
static void nientedafare() {}
static void nomeprogramma(char *uscita, int dimensione)
{
   std::strncpy(uscita, "/aerolla-fuzz", dimensione);
   uscita[dimensione - 1] = '\0';
}

static SYSTEM_DRIVER sistema()
{
   SYSTEM_DRIVER d = pilota<SYSTEM_DRIVER>(SYSTEM_PROVA, "Fuzzing");
   d.init = nulla;
   d.exit = nientedafare;
   d.get_executable_name = nomeprogramma;
   return d;
}

// Allegro keeps the timer queue; the harness hands it the ticks.
static TIMER_DRIVER tempo()
{
   TIMER_DRIVER d = pilota<TIMER_DRIVER>(TIMER_PROVA, "Ticked by hand");
   d.init = nulla;
   d.exit = nientedafare;
   return d;
}

static int trova(int)
{
   return 1;
}
static int avvia(int, int voci);
static void chiudi(int)
{
   _mixer_exit();
}
static int dimensione()
{
   return bloccomescolato;
}

extern "C" DIGI_DRIVER digi_prova;

// Every voice is Allegro's mixer's, as on a sound card Allegro drives.
static DIGI_DRIVER suono()
{
   DIGI_DRIVER d = pilota<DIGI_DRIVER>(DIGI_PROVA, "Mixer only");
   vocidelmescolatore(d);
   d.detect = trova;
   d.init = avvia;
   d.exit = chiudi;
   d.buffer_size = dimensione;
   return d;
}

extern "C" {

SYSTEM_DRIVER system_prova = sistema();
TIMER_DRIVER timer_prova = tempo();
DIGI_DRIVER digi_prova = suono();

_DRIVER_INFO _system_driver_list[] = {
    {SYSTEM_PROVA, &system_prova, TRUE},
    {SYSTEM_NONE, &system_none, FALSE},
    {0, nullptr, 0},
};
_DRIVER_INFO _gfx_driver_list[] = {{0, nullptr, 0}};
_DRIVER_INFO _keyboard_driver_list[] = {{0, nullptr, 0}};
_DRIVER_INFO _mouse_driver_list[] = {{0, nullptr, 0}};
_DRIVER_INFO _joystick_driver_list[] = {{0, nullptr, 0}};
_DRIVER_INFO _timer_driver_list[] = {
    {TIMER_PROVA, &timer_prova, TRUE},
    {0, nullptr, 0},
};
_DRIVER_INFO _digi_driver_list[] = {
    {DIGI_PROVA, &digi_prova, TRUE},
    {0, nullptr, 0},
};
_DRIVER_INFO _midi_driver_list[] = {
    {MIDI_DIGMID, &midi_digmid, TRUE},
    {0, nullptr, 0},
};
}

// The mixer at a sound card's usual rate, stereo, 16 bits.
static int avvia(int, int voci)
{
   digi_prova.voices = voci;
   return _mixer_init(bloccomescolato * 2, 44100, TRUE, TRUE, &digi_prova.voices);
}

void mescola(int16_t *blocco)
{
   _mix_some_samples(uintptr_t(blocco), 0, TRUE);
}
