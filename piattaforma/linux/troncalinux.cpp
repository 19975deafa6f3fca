// SPDX-License-Identifier: MIT
// The watchdog's end on Linux: no exit handlers, no library teardown, only
// the shared picture's memory marked for removal, which would outlive the
// process otherwise.
#include <unistd.h>

#include "guardia.h"
#include "linux.h"

void tronca(const char *riga, int lunghezza, int stato)
{
   liberasegmenti();
   const ssize_t scritto = write(STDERR_FILENO, riga, lunghezza);
   (void)scritto;  // nothing more can be said if even this fails
   _exit(stato);
}
