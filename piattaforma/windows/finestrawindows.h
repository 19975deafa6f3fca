// SPDX-License-Identifier: MIT
// The game's window on Windows, as the desktop's window is handed it
// (finestrawindows.cpp).
#pragma once

struct Stanzafinestra;

extern const Stanzafinestra finestrawindows;
