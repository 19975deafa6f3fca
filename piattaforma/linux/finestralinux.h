// SPDX-License-Identifier: MIT
// The game's window on an X11 desktop, as the desktop's window is handed it
// (finestralinux.cpp).
#pragma once

struct Stanzafinestra;

extern const Stanzafinestra finestralinux;
