// SPDX-License-Identifier: MIT
#include "sistema.h"

#include <csignal>
#include <initializer_list>

#include "attesa.h"

// Asked to stop: end through the normal shutdown instead of tearing Allegro
// down inside the signal.
static void richiestafine(int)
{
   uscita = 1;
}

void fermasurichiesta()
{
   struct sigaction azione = {};
   azione.sa_handler = richiestafine;
   sigemptyset(&azione.sa_mask);
   for (int segnale : {SIGTERM, SIGINT, SIGHUP})
      sigaction(segnale, &azione, nullptr);
}

// The kernel's sleeps are already fine-grained.
void sonnofine() {}
