// SPDX-License-Identifier: MIT
// The watchdog of a run's end on the desktop: once play has ended, the
// process is gone within 3 seconds, however long Allegro's shutdown or the
// program's exit would take. The game stores nothing, so cutting either short
// loses nothing.
#pragma once

// How a room ends its process at once: writes the `lunghezza` bytes of
// `riga` on standard error and ends with `stato`, running nothing of its own
// on the way out. It does not return.
using Troncatura = void (*)(const char *riga, int lunghezza, int stato);

// Arms the watchdog as the main loop leaves: should the process still run
// when its time is up, it says on standard error what had not finished and
// ends the process with `stato`, the status the run would have had, through
// the room's `tronca`. Only the first call counts.
void armaguardia(int stato, Troncatura tronca);
