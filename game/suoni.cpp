// SPDX-License-Identifier: MIT
#include "suoni.h"

#include <allegro.h>

#include <cstdio>

#include "edizione.h"
#include "piattaforma.h"
#include "stato.h"
#include "strumenti.h"

static bool sonoro = false;  // a sound device is running
// What the sound could not do, said once the game has started: a start that
// fails on a missing file says that alone, in one line.
static char lamento[1600];
static Suonato suonati[8];
static int numerosuonati = 0;

// Each cue's sample and guard in the game state.
struct Voce {
   SAMPLE *StatoGioco::*campione;
   int StatoGioco::*guardia;
};
static Voce vocedi(Segnale segnale)
{
   switch (segnale) {
   case segnalevita:
      return {&StatoGioco::vitameno, &StatoGioco::suono1};
   case segnalefuoco:
      return {&StatoGioco::suono, &StatoGioco::suono2};
   case segnalefine:
      return {&StatoGioco::gameov, &StatoGioco::suono3};
   case segnalecolpo:
      return {&StatoGioco::gameov, &StatoGioco::suono4};
   }
   return {};  // not a cue: the switch names them all
}

// Says why the tune will not sound: the synthesiser that would play it has
// no patches, or Allegro found none and plays no MIDI at all.
static void lamentamusica(StatoStrumenti stato, const char *perche)
{
   const int id = midi_driver ? midi_driver->id : MIDI_NONE;
   if ((stato == strumentiassenti && id == MIDI_NONE) ||
       (stato == strumentiincompleti && id == MIDI_DIGMID))
      std::snprintf(lamento, sizeof lamento,
                    "%s: the tune cannot play: %s; playing without music\n", edizione->nome,
                    perche);
}

void avviasuoni()
{
   char perche[1400] = "";
   const StatoStrumenti strumenti = sceglistrumenti(perche, sizeof perche);
   piattaforma->zittiscisonoro(true);
   sonoro = install_sound(DIGI_AUTODETECT, MIDI_AUTODETECT, nullptr) == 0;
   piattaforma->zittiscisonoro(false);
   if (!sonoro)
      std::snprintf(lamento, sizeof lamento,
                    "%s: no sound device could be started (%s); playing in silence\n",
                    edizione->nome, allegro_error);
   else
      lamentamusica(strumenti, perche);
   set_volume(255, 255);
}

void avviamusica()
{
   std::fputs(lamento, stderr);
   lamento[0] = 0;
   if (sonoro)
      play_midi(gioco.music, -1);
}

void suonaunavolta(Segnale segnale)
{
   const Voce voce = vocedi(segnale);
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
   lamento[0] = 0;
   dimenticasegnali();
}
