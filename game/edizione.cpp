// SPDX-License-Identifier: MIT
#include "edizione.h"

#include <cstring>
#include <string>

// The whole game at 1024x768: a fixed sky behind a layer sliding 3 a frame,
// sound, score, lives, game over and the title.
constexpr Edizione edizionepiena = {
    .nome = "aerolla",
    .titolo = "Aerolla",
    .larghezza = 1024,
    .altezza = 768,
    .fondale = fondale_cielo,
    .passoscroll = 3,
    .suoni = true,
    .partita = true,

    .passonave = 5,
    .xoltre = 772,
    .xdestra = 773,
    .yoltre = 684,
    .ybasso = 685,
    .xnave = 10,
    .ynave = 30,
    .nave = {251, 83},

    .xpartenza = 911,
    .ypartenza = 30,
    .passocattivo = 4,
    .ycima = 30,
    .yfondo = 649,
    .xuscita = -210,
    .cattivo = {210, 113},

    .xmuso = 150,
    .ymuso = 40,
    .passomissile = 10,
    .xfuori = 1023,
    .missile = {50, 26},

    .esplosione = {251, 113},
    .punti = {1, 1},
    .fine = {480, 370},
};

// The full game over one opaque backdrop: only the backdrop differs.
static constexpr Edizione piatta(Edizione e)
{
   e.nome = "aerolla-flat";
   e.titolo = "Aerolla Flat";
   e.fondale = fondale_piatto;
   return e;
}
constexpr Edizione edizionepiatta = piatta(edizionepiena);

// The small game: one opaque picture whose window slides 1 a frame, no
// sound, only the core of play. Its right limit lets the ship's box reach 10
// pixels past the edge, and the enemy wraps at -50 rather than at its box
// width: both are how the mini edition has always played, and are kept.
constexpr Edizione edizionemini = {
    .nome = "aerolla-mini",
    .titolo = "Aerolla Mini",
    .larghezza = 320,
    .altezza = 200,
    .fondale = fondale_piatto,
    .passoscroll = 1,
    .suoni = false,
    .partita = false,

    .passonave = 2,
    .xoltre = 299,
    .xdestra = 300,
    .yoltre = 179,
    .ybasso = 180,
    .xnave = 10,
    .ynave = 30,
    .nave = {30, 20},

    .xpartenza = 360,
    .ypartenza = 10,
    .passocattivo = 1,
    .ycima = 10,
    .yfondo = 149,
    .xuscita = -50,
    .cattivo = {40, 31},

    .xmuso = 25,
    .ymuso = 15,
    .passomissile = 1,
    .xfuori = 319,
    .missile = {10, 5},

    .esplosione = {40, 31},
    // No text: the mini edition has no score and no game over.
    .punti = {},
    .fine = {},
};

const Edizione *const edizioni[] = {&edizionepiena, &edizionepiatta, &edizionemini};
const int numeroedizioni = sizeof edizioni / sizeof edizioni[0];

const Edizione *edizione = &edizionepiena;

const Edizione *trovaedizione(const char *nome)
{
   for (const Edizione *e : edizioni)
      if (std::strcmp(e->nome, nome) == 0)
         return e;
   return nullptr;
}

const char *nomiedizioni(const char *separatore)
{
   static std::string nomi;
   nomi.clear();
   for (int i = 0; i < numeroedizioni; i++)
      nomi += (i ? separatore : "") + std::string(edizioni[i]->nome);
   return nomi.c_str();
}
