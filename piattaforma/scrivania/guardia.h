// SPDX-License-Identifier: MIT
// The watchdog of a run's end on the desktop: once play has ended, the
// process is gone within 3 seconds, however long Allegro's shutdown or the
// program's exit would take. The game stores nothing, so cutting either short
// loses nothing.
#pragma once

// Arms the watchdog as the main loop leaves: should the process still run
// when its time is up, it says on standard error what had not finished and
// ends the process with `stato`, the status the run would have had. Only the
// first call counts.
void armaguardia(int stato);

// Writes the `lunghezza` bytes of `riga` on standard error and ends the
// process with `stato` at once, running nothing of its own on the way out.
// Each desktop room defines it (linux/troncalinux.cpp,
// windows/troncawindows.cpp).
[[noreturn]] void tronca(const char *riga, int lunghezza, int stato);
