// SPDX-License-Identifier: MIT
// The Linux platform: Allegro's X11 and ALSA drivers, the desktop's window
// and pacing, signals as stop requests, the window's name and icon, refusals
// in a dialog.
#include <csignal>
#include <initializer_list>

#include "edizione.h"
#include "guardia.h"
#include "linux.h"
#include "nulla.h"
#include "pad.h"
#include "piattaforma.h"
#include "scrivania.h"
#include "volto.h"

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

// The kernel's sleeps are already as fine as the pacing needs: the screen,
// the stop requests, the display's watch and the pads are all there is to
// set up.
static bool aprischermo(const Edizione &ed)
{
   if (!aprischermoscrivania(ed))
      return false;
   davolto(ed);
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
    .fotogramma = aspettafotogramma,
    .titolo = guardatitolo,
    .congedo = armaguardia,
};
