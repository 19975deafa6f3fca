#include "suoni.h"

#include <allegro.h>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <sys/stat.h>

#include "edizione.h"
#include "stato.h"

static bool sonoro = false;  // a sound device is running
static Suonato suonati[8];
static int numerosuonati = 0;

// Each cue's sample and guard in the game state.
struct Voce {
   SAMPLE *StatoGioco::*campione;
   int StatoGioco::*guardia;
};
static const Voce voci[] = {
    {nullptr, nullptr},
    {&StatoGioco::vitameno, &StatoGioco::suono1},
    {&StatoGioco::suono, &StatoGioco::suono2},
    {&StatoGioco::gameov, &StatoGioco::suono3},
    {&StatoGioco::gameov, &StatoGioco::suono4},
};

// Allegro's software synthesiser needs a patch set. When the player's own
// Allegro configuration names none, the game's folder of instruments is used
// (Debian's freepats, indexed by the build); the choice lives in memory only,
// so the player's configuration file is left alone.
static void sceglistrumenti()
{
   static const char indice[] = "strumenti/default.cfg";
   char cartella[1024];
   struct stat info;
   if (get_config_string("sound", "patches", nullptr) || std::getenv("ULTRASND") ||
       stat(indice, &info) != 0 || !getcwd(cartella, sizeof cartella))
      return;
   char dati[1200];
   int n = std::snprintf(dati, sizeof dati, "[sound]\npatches = %s/%s\n", cartella, indice);
   if (n > 0 && n < int(sizeof dati))
      override_config_data(dati, n);
}

void avviasuoni()
{
   sceglistrumenti();
   sonoro = install_sound(DIGI_AUTODETECT, MIDI_AUTODETECT, nullptr) == 0;
   if (!sonoro)
      std::fprintf(stderr, "%s: no sound device could be started (%s); playing in silence\n",
                   edizione->nome, allegro_error);
   set_volume(255, 255);
}

void avviamusica()
{
   if (sonoro)
      play_midi(gioco.music, -1);
}

void suonaunavolta(Segnale segnale)
{
   const Voce &voce = voci[segnale];
   if (gioco.*voce.guardia != 0)
      return;
   SAMPLE *campione = gioco.*voce.campione;
   if (sonoro)
      play_sample(campione, 255, 128, 1000, 0);
   gioco.*voce.guardia = 1;
   if (numerosuonati < 8)
      suonati[numerosuonati++] = {segnale, campione};
}

int segnalisuonati(const Suonato **elenco)
{
   *elenco = suonati;
   return numerosuonati;
}

void dimenticasegnali()
{
   numerosuonati = 0;
}

void azzerasuoni()
{
   sonoro = false;
   dimenticasegnali();
}
