// SPDX-License-Identifier: MIT
#include "strumenti.h"

#include <allegro.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

static const char indice[] = "strumenti/default.cfg";

// The file a line of the index names, as Allegro's synthesiser would open
// it: relative to strumenti/, ".pat" added when it has no extension. Empty
// for lines that name no patch.
static std::string patchdellariga(const char *riga)
{
   char numero[32], nome[1024];
   if (std::sscanf(riga, " %31s %1023s", numero, nome) != 2 ||
       std::strspn(numero, "0123456789-") != std::strlen(numero) ||
       !std::strcmp(nome, "begin_multipatch") || !std::strcmp(nome, "override_patch"))
      return "";
   std::string file = nome[0] == '/' ? nome : std::string("strumenti/") + nome;
   if (!std::strchr(std::strrchr(nome, '/') ? std::strrchr(nome, '/') : nome, '.'))
      file += ".pat";
   return file;
}

// Counts the index's patches and those missing; keeps the first missing one.
static void contapatch(std::FILE *f, int &tutte, int &mancanti, std::string &prima)
{
   char riga[2048];
   struct stat info;
   while (std::fgets(riga, sizeof riga, f)) {
      const std::string file = patchdellariga(riga);
      if (file.empty())
         continue;
      tutte++;
      if (stat(file.c_str(), &info) != 0 && mancanti++ == 0)
         prima = file;
   }
}

// Tells Allegro where the patch set is; in memory only, so the player's
// configuration file is left alone.
static void usastrumenti(const char *cartella)
{
   char dati[1200];
   int n = std::snprintf(dati, sizeof dati, "[sound]\npatches = %s/%s\n", cartella, indice);
   if (n > 0 && n < int(sizeof dati))
      override_config_data(dati, n);
}

StatoStrumenti sceglistrumenti(char *perche, std::size_t spazio)
{
   if (get_config_string("sound", "patches", nullptr) || std::getenv("ULTRASND"))
      return strumentialtrui;
   char cartella[1024];
   if (!getcwd(cartella, sizeof cartella))
      std::snprintf(cartella, sizeof cartella, ".");
   std::FILE *f = std::fopen(indice, "r");
   if (!f) {
      std::snprintf(perche, spazio, "no MIDI patch set in %s/strumenti", cartella);
      return strumentiassenti;
   }
   int tutte = 0, mancanti = 0;
   std::string prima;
   contapatch(f, tutte, mancanti, prima);
   std::fclose(f);
   usastrumenti(cartella);
   if (mancanti == 0 && tutte > 0)
      return strumentipronti;
   std::snprintf(perche, spazio,
                 "the MIDI patch set in %s/strumenti lacks %d of its %d patches (%s)", cartella,
                 mancanti, tutte, tutte ? prima.c_str() : "it names none");
   return strumentiincompleti;
}
