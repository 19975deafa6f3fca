// SPDX-License-Identifier: MIT
// Allegro's drivers for the fuzzing harness: a system with nothing to start,
// a timer the harness ticks by hand, a sound card whose voices are Allegro's
// own mixer, and MIDI through Allegro's DIGMID synthesiser on that mixer.
#include "comune.h"

#include <allegro/internal/aintern.h>

#include <cstring>

#define SYSTEM_PROVA AL_ID('P', 'R', 'V', 'S')
#define TIMER_PROVA AL_ID('P', 'R', 'V', 'T')
#define DIGI_PROVA AL_ID('P', 'R', 'V', 'D')

// A driver of any kind with its identity filled in, every method empty.
template <typename Driver> static Driver pilota(int id, const char *nome)
{
   Driver d = {};
   d.id = id;
   d.name = d.desc = empty_string;
   d.ascii_name = nome;
   return d;
}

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
   d.max_voices = MIXER_MAX_SFX;
   d.def_voices = MIXER_DEF_SFX;
   d.detect = trova;
   d.init = avvia;
   d.exit = chiudi;
   d.buffer_size = dimensione;
   d.init_voice = _mixer_init_voice;
   d.release_voice = _mixer_release_voice;
   d.start_voice = _mixer_start_voice;
   d.stop_voice = _mixer_stop_voice;
   d.loop_voice = _mixer_loop_voice;
   d.get_position = _mixer_get_position;
   d.set_position = _mixer_set_position;
   d.get_volume = _mixer_get_volume;
   d.set_volume = _mixer_set_volume;
   d.ramp_volume = _mixer_ramp_volume;
   d.stop_volume_ramp = _mixer_stop_volume_ramp;
   d.get_frequency = _mixer_get_frequency;
   d.set_frequency = _mixer_set_frequency;
   d.sweep_frequency = _mixer_sweep_frequency;
   d.stop_frequency_sweep = _mixer_stop_frequency_sweep;
   d.get_pan = _mixer_get_pan;
   d.set_pan = _mixer_set_pan;
   d.sweep_pan = _mixer_sweep_pan;
   d.stop_pan_sweep = _mixer_stop_pan_sweep;
   d.set_echo = _mixer_set_echo;
   d.set_tremolo = _mixer_set_tremolo;
   d.set_vibrato = _mixer_set_vibrato;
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
