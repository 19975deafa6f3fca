// SPDX-License-Identifier: MIT
// Linux desktops: the X11 display Allegro draws on and the ALSA sound it
// plays through.
#include <X11/Xlib.h>
#include <alsa/asoundlib.h>

#include <cstdio>
#include <cstdlib>
#include <sys/shm.h>
#include <unistd.h>

#include "linux.h"

static char avviso[512];  // the line to write when the display is lost
static int lunghezzaavviso = 0;

// The game reads no typed text, only keys held down, so the desktop's table
// of compose sequences, thousands of lines that Xlib reads when Allegro opens
// its input method (four fifths of the small edition's start-up), is left
// empty for this process.
void alleggerisciavvio()
{
   setenv("XCOMPOSEFILE", "/dev/null", 1);
}

// The picture Allegro shares with the X server lives in a System V memory
// segment that Allegro marks for removal only at its own shutdown, which a
// lost display never reaches; unmarked, it would outlive the game.
void liberasegmenti()
{
   shm_info quanti;
   const int ultimo = shmctl(0, SHM_INFO, reinterpret_cast<shmid_ds *>(&quanti));
   for (int i = 0; i <= ultimo; i++) {
      shmid_ds info;
      const int id = shmctl(i, SHM_STAT, &info);
      if (id >= 0 && info.shm_cpid == getpid())
         shmctl(id, IPC_RMID, nullptr);
   }
}

// Xlib calls this when the connection breaks, from whichever thread noticed.
// Allegro's shutdown would race the other thread still drawing, so nothing
// of it runs: nothing is stored, and the system takes back the rest.
static int schermoperso(Display *)
{
   liberasegmenti();
   const ssize_t scritto = write(STDERR_FILENO, avviso, lunghezzaavviso);
   (void)scritto;  // nothing more can be said if even this fails
   _exit(1);
}

void sorvegliaschermo(const char *programma)
{
   const char *nome = std::getenv("DISPLAY");
   lunghezzaavviso = std::snprintf(avviso, sizeof avviso,
                                   "%s: lost the display \"%s\" (the connection to the X server "
                                   "broke); ending\n",
                                   programma, nome ? nome : "");
   if (lunghezzaavviso >= int(sizeof avviso))
      lunghezzaavviso = sizeof avviso - 1;
   XSetIOErrorHandler(schermoperso);
}

// libasound's complaints name its own configuration files and functions,
// nothing a player can act on; the game says in one line what it means.
static void taci(const char *, int, const char *, int, const char *, ...) {}

void zittiscisonoro(bool zitto)
{
   snd_lib_error_set_handler(zitto ? taci : nullptr);
}

const char *perchenonparte()
{
   static char motivo[512];
   const char *schermo = std::getenv("DISPLAY");
   if (schermo && schermo[0])
      std::snprintf(motivo, sizeof motivo, "cannot open the display \"%s\"", schermo);
   else
      std::snprintf(motivo, sizeof motivo, "no display (DISPLAY is not set)");
   return motivo;
}
