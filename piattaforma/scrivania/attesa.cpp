// SPDX-License-Identifier: MIT
#include "attesa.h"

#include <thread>

static orologio::duration periodo;
static orologio::time_point prossimo;

orologio::duration preparaattesa()
{
   periodo = std::chrono::duration_cast<orologio::duration>(std::chrono::seconds(1)) / frequenza;
   prossimo = orologio::now();
   return periodo;
}

orologio::duration passo()
{
   return periodo;
}

orologio::time_point battito(orologio::time_point ora, orologio::time_point &atteso,
                             orologio::duration passo)
{
   if (ora - atteso > passo || atteso - ora > passo)
      atteso = ora;  // after the title, or far behind: start a new beat
   const orologio::time_point momento = atteso;
   atteso += passo;
   return momento;
}

// Sleeps until `momento` has really come. A sleep can wake early (under
// MinGW and Wine by up to 0.8 ms); woken early, the next frame would find
// itself far ahead and start a new beat at once.
static void dormifino(orologio::time_point momento)
{
   while (orologio::now() < momento)
      std::this_thread::sleep_until(momento);
}

void attendibattito()
{
   dormifino(battito(orologio::now(), prossimo, periodo));
}
