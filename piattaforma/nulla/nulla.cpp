// SPDX-License-Identifier: MIT
// The headless platform, and the one to start a port from: nothing to leave
// out, nothing to show, no waits.
#include "nulla.h"

#include "piattaforma.h"

const char *nessunaopzione(int argc, char **)
{
   return argc > 1 ? "this program takes no options" : nullptr;
}

void niente() {}

const char *nessunmotivo()
{
   return nullptr;
}

void nessunsilenzio(bool) {}

void nessuncongedo(int) {}

const Piattaforma piattaformanulla = {
    .nome = "nulla",
    .opzioni = nessunaopzione,
    .primadiallegro = niente,
    .perchenonparte = nessunmotivo,
    .zittiscisonoro = nessunsilenzio,
    .aprischermo = [](const Edizione &) { return false; },     // the run draws in memory
    .avvisa = [](const Edizione &, Rifiuto, const char *) {},  // standard error says it
    .attendifotogramma = niente,
    .guardatasti = [] { return false; },  // the title never holds
    .congedo = nessuncongedo,
};
