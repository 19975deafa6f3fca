// SPDX-License-Identifier: MIT
// For the builds that give Allegro sound drivers of their own (the browser's,
// the fuzzing harness's, the unit tests' card): a sound driver whose voices
// are all Allegro's own mixer, as its sound card drivers have them.
#pragma once

#include <allegro.h>
#include <allegro/internal/aintern.h>

// Hands every voice routine of `d` to Allegro's mixer.
inline void vocidelmescolatore(DIGI_DRIVER &d)
{
   d.max_voices = MIXER_MAX_SFX;
   d.def_voices = MIXER_DEF_SFX;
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
}
