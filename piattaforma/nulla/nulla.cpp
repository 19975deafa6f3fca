// SPDX-License-Identifier: MIT
// The headless platform, and the one to start a port from: nothing to leave
// out, nothing to show, no waits.
#include "nulla.h"

#include "piattaforma.h"

void niente() {}

const char *nessunmotivo()
{
   return nullptr;
}

void nessunsilenzio(bool) {}

bool nessunoschermo(const Edizione &)
{
   return false;
}

void nessunavviso(const char *) {}

bool nontrattenere()
{
   return false;
}

const Piattaforma piattaformanulla = {
    .nome = "nulla",
    .primadiallegro = niente,
    .perchenonparte = nessunmotivo,
    .zittiscisonoro = nessunsilenzio,
    .aprischermo = nessunoschermo,
    .avvisa = nessunavviso,
    .fotogramma = niente,
    .titolo = nontrattenere,
};
