// SPDX-License-Identifier: MIT
// Platforms without X11 and ALSA: Allegro's own drivers report for themselves.
#include "scrivania.h"

// Nothing to leave out.
void alleggerisciavvio() {}

// Nothing to watch: Allegro's driver handles its own display.
void sorvegliaschermo(const char *) {}

// Nothing to silence.
void zittiscisonoro(bool) {}
