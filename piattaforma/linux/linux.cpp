// SPDX-License-Identifier: MIT
// The Linux platform: Allegro's X11 and ALSA drivers, the desktop's window
// and pacing, signals as stop requests, the window's name and icon, refusals
// in a dialog; and what Linux desktops need beyond Allegro, the X11 display
// it draws on and the ALSA sound it plays through.
#include <alsa/asoundlib.h>
#include <sys/shm.h>
#include <unistd.h>
#include <allegro.h>
#include <xalleg.h>
#include <X11/XKBlib.h>

#include <csignal>
#include <cstdlib>
#include <initializer_list>
#include <string>

#include "ascolto.h"
#include "comandi.h"
#include "edizione.h"
#include "finestralinux.h"
#include "guardia.h"
#include "pad.h"
#include "padlinux.h"
#include "piattaforma.h"
#include "scrivania.h"
#include "volto.h"

static std::string avviso;  // the line to write when the display is lost

// The game reads no typed text, only keys held down, so the desktop's table
// of compose sequences, thousands of lines that Xlib reads when Allegro opens
// its input method (four fifths of the small edition's start-up), is left
// empty for this process.
static void alleggerisciavvio()
{
   setenv("XCOMPOSEFILE", "/dev/null", 1);
}

// The picture Allegro shares with the X server lives in a System V memory
// segment that Allegro marks for removal only at its own shutdown, which a
// lost display never reaches; unmarked, it would outlive the game.
static void liberasegmenti()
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

// The watchdog's end on Linux, and the lost display's: no exit handlers, no
// library teardown, only the shared picture's memory marked for removal,
// which would outlive the process otherwise.
[[noreturn]] static void troncalinux(const char *riga, int lunghezza, int stato)
{
   liberasegmenti();
   const ssize_t scritto = write(STDERR_FILENO, riga, lunghezza);
   (void)scritto;  // nothing more can be said if even this fails
   _exit(stato);
}

// Xlib calls this when the connection breaks, from whichever thread noticed.
// Allegro's shutdown would race the other thread still drawing, so nothing
// of it runs: nothing is stored, and the system takes back the rest.
static int schermoperso(Display *)
{
   troncalinux(avviso.data(), int(avviso.size()), 1);
}

static void congedolinux(int stato)
{
   armaguardia(stato, troncalinux);
}

static void sorvegliaschermo(const char *programma)
{
   const char *nome = std::getenv("DISPLAY");
   avviso = std::string(programma) + ": lost the display \"" + (nome ? nome : "") +
            "\" (the connection to the X server broke); ending\n";
   XSetIOErrorHandler(schermoperso);
}

// libasound's complaints name its own configuration files and functions,
// nothing a player can act on; the game says in one line what it means.
static void taci(const char *, int, const char *, int, const char *, ...) {}

static void zittiscisonoro(bool zitto)
{
   snd_lib_error_set_handler(zitto ? taci : nullptr);
}

static const char *perchenonparte()
{
   static std::string motivo;
   const char *schermo = std::getenv("DISPLAY");
   motivo = schermo && schermo[0] ? "cannot open the display \"" + std::string(schermo) + "\""
                                  : "no display (DISPLAY is not set)";
   return motivo.c_str();
}

// Asked to stop (Ctrl+C, a closing terminal, a polite kill): end through the
// normal shutdown instead of tearing Allegro down inside the signal.
static void richiestafine(int)
{
   chiedifine();
}

static void fermasurichiesta()
{
   struct sigaction azione = {};
   azione.sa_handler = richiestafine;
   sigemptyset(&azione.sa_mask);
   for (int segnale : {SIGTERM, SIGINT, SIGHUP})
      sigaction(segnale, &azione, nullptr);
}

// X repeats a held key. Asked to, it sends each repeat as a press alone:
// otherwise each comes as a release and a press, which Allegro takes for a
// new press whenever the two reach it apart (P held paused and resumed, now
// and then). Allegro's Pause key still takes each repeat for the next
// press: the keyboard's own events, which Allegro hands here just before it
// hears them, say which are repeats.
static void tastox(int giu, int codice)
{
   static bool pausagiu = false;
   if (XkbKeycodeToKeysym(_xwin.display, KeyCode(codice), 0, 0) != XK_Pause)
      return;
   pausafinta(giu && pausagiu);
   pausagiu = giu;
}

static void ripetizioni()
{
   Bool ascoltate;
   XLOCK();
   XkbSetDetectableAutoRepeat(_xwin.display, True, &ascoltate);
   XUNLOCK();
   _xwin_keyboard_callback = tastox;
}

// The kernel's sleeps are already as fine as the pacing needs: the screen,
// the stop requests, the display's watch and the pads are all there is to
// set up.
static bool aprischermo(const Edizione &ed)
{
   davolto(ed);
   ripetizioni();
   if (!aprischermoscrivania(ed, finestralinux))
      return false;
   fermasurichiesta();
   sorvegliaschermo(ed.nome);
   avviapad(padlinux);
   return true;
}

const Piattaforma piattaformadelsistema = {
    .nome = "linux",
    .opzioni = opzioniscrivania,
    .primadiallegro = alleggerisciavvio,
    .perchenonparte = perchenonparte,
    .zittiscisonoro = zittiscisonoro,
    .aprischermo = aprischermo,
    .avvisa = avvisalinux,
    .attendifotogramma = attendicopia,
    .guardatasti = guardatasti,
    .congedo = congedolinux,
};
