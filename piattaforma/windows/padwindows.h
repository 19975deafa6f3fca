// SPDX-License-Identifier: MIT
// Windows pads: where an Xbox pad's controls are in Allegro's DirectInput
// record, and whether the pads are still plugged in (padwindows.cpp).
#pragma once

struct Stanzapad;

extern const Stanzapad padwindows;
