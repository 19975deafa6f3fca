// SPDX-License-Identifier: MIT
#include "corsa.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

// Reads a whole file into a string; a file that can't be opened gives an empty string.
static std::string leggi(const std::string &percorso)
{
   std::ifstream f(percorso);
   std::stringstream s;
   s << f.rdbuf();
   return s.str();
}

long Corsa::valore(int n, const std::string &nome) const
{
   // Frames count from 1, so n = 1 reads fotogrammi[0]; 0 or past the end throws.
   if (n < 1 || n > int(fotogrammi.size()))
      throw std::out_of_range("no frame " + std::to_string(n));
   auto v = fotogrammi[n - 1].find(nome);
   if (v == fotogrammi[n - 1].end())
      throw std::out_of_range("no field " + nome);
   // std::stol reads the leading number and throws if there is none.
   return std::stol(v->second);
}

std::string cartellaedizione(const std::string &edizione)
{
   return std::string(AEROLLA_ASSETS) + "/" + edizione;
}

// The replay to run: the build's own, or another build of it (the sanitised
// one) named by AEROLLA_REPLAY in the environment.
static std::string replay()
{
   const char *altro = std::getenv("AEROLLA_REPLAY");
   // An unset or empty AEROLLA_REPLAY falls back to the build's own replay.
   return altro && altro[0] ? altro : AEROLLA_REPLAY;
}

std::string comemostrata(const std::string &cartella)
{
   const char *cartelle = std::getenv("AEROLLA_CARTELLE");
   if (!cartelle || std::string(cartelle) != "wine")
      return cartella;
   // Example: "/a/b" becomes "Z:\a\b".
   std::string z = "Z:" + cartella;
   std::replace(z.begin(), z.end(), '/', '\\');
   return z;
}

Corsa gioca(const std::string &edizione, const std::string &copione, const std::string &cartella,
            const std::string &opzioni)
{
   // mkdtemp rewrites the X's in place, so the template must be a writable array.
   char modello[] = "/tmp/aerolla-corsa-XXXXXX";
   const std::string base = mkdtemp(modello);
   std::ofstream(base + "/in") << copione;
   // The script goes in on standard input, and both outputs land in files read after the process
   // ends. Folder and replay are quoted; edition and options are not, so options split into
   // separate arguments.
   const std::string comando = "cd '" + cartella + "' && '" + replay() + "' " + edizione + " " +
                               opzioni + " < " + base + "/in > " + base + "/out 2> " + base +
                               "/err";
   int stato = std::system(comando.c_str());
   Corsa c;
   // A process ended by a signal gives -1.
   c.stato = WIFEXITED(stato) ? WEXITSTATUS(stato) : -1;
   c.errori = leggi(base + "/err");
   std::istringstream uscita(leggi(base + "/out"));
   for (std::string riga; std::getline(uscita, riga);) {
      c.righe.push_back(riga);
      // Every line is kept in righe, but only lines beginning "frame=" become frames.
      if (riga.rfind("frame=", 0) != 0)
         continue;
      std::map<std::string, std::string> campi;
      std::istringstream parole(riga);
      for (std::string parola; parole >> parola;) {
         auto uguale = parola.find('=');
         // Each word splits at its first '=': "frame=3 x=10" gives frame→3, x→10. A word without
         // '=' becomes both key and value, as npos + 1 wraps to 0. A repeated key keeps its last
         // value.
         campi[parola.substr(0, uguale)] = parola.substr(uguale + 1);
      }
      c.fotogrammi.push_back(campi);
   }
   // Removed only after both files are read.
   std::system(("rm -rf '" + base + "'").c_str());
   return c;
}

std::string ripeti(const std::string &tasti, int n)
{
   std::string s;
   // Each line ends in a newline; n ≤ 0 gives an empty script.
   for (int i = 0; i < n; i++)
      s += tasti + "\n";
   return s;
}
