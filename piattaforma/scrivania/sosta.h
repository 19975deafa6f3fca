// SPDX-License-Identifier: MIT
// The desktop's pause. No frame runs while the run stands paused: the
// picture it stood on stays in the window with "PAUSA" over it (after a
// switch between window and full screen too), the sound is held
// (comandi.h), and the keys, the pads and the window switch are looked at
// until the player resumes or the run is asked to end.
#pragma once

// Carries out the commands asked for since the last look and, if the run
// stands paused, stays here until it is resumed, ESC is down or the run was
// asked to end; true if it stood paused. `guarda` is one look at what may
// resume it (the keys, the pads), a short rest included: the desktop's own
// is guardasosta, a test hands in a script of its own.
bool sosta(void (*guarda)());

// The desktop's look while paused: a hundredth of a second's rest, then the
// keyboard (where it is polled) and the pads, whose Start resumes.
void guardasosta();
