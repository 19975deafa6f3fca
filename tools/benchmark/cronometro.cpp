// SPDX-License-Identifier: MIT
// aerolla-benchmark: the time of one frame of each edition at its real size,
// beside the physical floor of that frame: the same full-screen copies and
// clears done with memcpy and memset, in the same run.
//
// Run it from the build's asset folder, which holds one folder per edition
// (it enters each in turn to load the real pictures), or from any edition's
// folder inside it:
//
//     cd build/linux/assets && ../tools/benchmark/aerolla-benchmark
//
// Google Benchmark's own flags work as usual, for example
// --benchmark_filter=aerolla-mini or --benchmark_repetitions=5. After the
// usual report comes a table: per edition, the frame, the floor and their
// ratio, in real time per frame (the median of the repetitions).
//
// The frame is fotogramma() as the programs run it, less only the wait for
// the display: the headless seam does not wait, and its title shows once and
// goes. SPACE is held, so the missile flies, hits, and the enemy explodes as
// in play.
#include <allegro.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

#include "avvio.h"
#include "edizione.h"
#include "fotogramma.h"

namespace {

std::string partenza;  // the working directory the benchmark was started in

// Into the edition's asset folder: below the start, or beside it.
bool entra(const Edizione &ed)
{
   if (chdir(partenza.c_str()) != 0)
      return false;
   return chdir(ed.nome) == 0 || chdir((std::string("../") + ed.nome).c_str()) == 0;
}

void tempofotogramma(benchmark::State &stato, const Edizione *ed)
{
   if (!entra(*ed)) {
      stato.SkipWithError("no asset folder for the edition: run from build/linux/assets");
      return;
   }
   if (!avvia(*ed, senzaschermo)) {
      stato.SkipWithError("start-up failed");
      return;
   }
   key[KEY_SPACE] = 1;
   for (auto _ : stato) {
      fotogramma();
      benchmark::ClobberMemory();
   }
   key[KEY_SPACE] = 0;
   chiudi();
}

// The full-screen traffic of one frame. Every edition copies the buffer to
// the screen and clears it; the full edition then copies the sky and draws a
// screen's worth of the strip over it, the flat and mini ones copy the
// strip's window. Each copy has buffers of its own, as the frame does.
void tempopavimento(benchmark::State &stato, const Edizione *ed)
{
   const size_t punti = size_t(ed->larghezza) * ed->altezza;
   const size_t byte = punti * sizeof(uint32_t);
   const bool cielo = ed->fondale == fondale_cielo;
   std::vector<uint32_t> buf(punti, 1), schermo(punti, 2), sfondo(punti, 3), striscia(punti, 4);
   for (auto _ : stato) {
      std::memcpy(schermo.data(), buf.data(), byte);
      std::memset(buf.data(), 0, byte);
      std::memcpy(buf.data(), sfondo.data(), byte);
      if (cielo)
         std::memcpy(buf.data(), striscia.data(), byte);
      benchmark::ClobberMemory();
   }
   const int passaggi = cielo ? 4 : 3;
   stato.SetBytesProcessed(int64_t(stato.iterations()) * passaggi * int64_t(byte));
}

// The usual console report, keeping each benchmark's time per iteration.
class Relatore : public benchmark::ConsoleReporter {
 public:
   // Colours only on a terminal (a reporter of our own does not read
   // --benchmark_color).
   Relatore() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}

   std::map<std::string, double> microsecondi;

   void ReportRuns(const std::vector<Run> &corse) override
   {
      ConsoleReporter::ReportRuns(corse);
      for (const Run &c : corse)
         if (c.run_type == Run::RT_Iteration && !c.error_occurred && c.iterations > 0)
            tempi[c.run_name.function_name].push_back(c.real_accumulated_time * 1e6 /
                                                      double(c.iterations));
      for (const auto &m : tempi) {  // the median of the repetitions: steady on a busy machine
         std::vector<double> t = m.second;
         std::sort(t.begin(), t.end());
         const size_t n = t.size();
         microsecondi[m.first] = n % 2 ? t[n / 2] : (t[n / 2 - 1] + t[n / 2]) / 2;
      }
   }

 private:
   std::map<std::string, std::vector<double>> tempi;  // one per repetition
};

}  // namespace

int main(int argc, char **argv)
{
   char cartella[4096];
   if (!getcwd(cartella, sizeof cartella))
      return 1;
   partenza = cartella;
   for (int i = 0; i < numeroedizioni; i++) {
      const Edizione *ed = edizioni[i];
      const std::string nome = ed->nome;
      benchmark::RegisterBenchmark(("fotogramma/" + nome).c_str(), tempofotogramma, ed)
          ->Unit(benchmark::kMicrosecond)
          ->UseRealTime();
      benchmark::RegisterBenchmark(("pavimento/" + nome).c_str(), tempopavimento, ed)
          ->Unit(benchmark::kMicrosecond)
          ->UseRealTime();
   }
   benchmark::Initialize(&argc, argv);
   if (benchmark::ReportUnrecognizedArguments(argc, argv))
      return 1;
   Relatore relatore;
   benchmark::RunSpecifiedBenchmarks(&relatore);
   benchmark::Shutdown();

   std::printf("\n%-14s %12s %12s %8s\n", "edition", "frame (us)", "floor (us)", "ratio");
   for (int i = 0; i < numeroedizioni; i++) {
      const Edizione *ed = edizioni[i];
      const std::string nome = ed->nome;
      auto f = relatore.microsecondi.find("fotogramma/" + nome);
      auto p = relatore.microsecondi.find("pavimento/" + nome);
      if (f == relatore.microsecondi.end() || p == relatore.microsecondi.end())
         continue;
      std::printf("%-14s %12.1f %12.1f %8.2f\n", ed->nome, f->second, p->second,
                  f->second / p->second);
   }
   return 0;
}
END_OF_MAIN()
