#include "edizione.h"

#include <cstring>
#include <initializer_list>

// clang-format off
const Edizione edizionepiena = {
   "aerolla", 1024, 768,
   fondale_cielo, 3,  // a fixed sky behind a layer sliding 3 a frame
   true, true,  // sound; score, lives, game over and title
   // ship: step, right limit, bottom limit, start, box
   5, 772, 773, 684, 685, 10, 30, {251, 83},
   // enemy: start, step, top and bottom turns, wrap, box
   911, 30, 4, 30, 649, -210, {210, 113},
   // missile: dock at the nose, speed, end of flight, box
   150, 40, 10, 1023, {50, 26},
};
// clang-format on

// The full game over one opaque backdrop: only the backdrop differs.
static Edizione piatta()
{
   Edizione e = edizionepiena;
   e.nome = "aerolla-flat";
   e.fondale = fondale_piatto;
   return e;
}
const Edizione edizionepiatta = piatta();

// The small game. Its right limit lets the ship's box reach 10 pixels past
// the edge, and the enemy wraps at -50 rather than at its box width: both
// are how the mini edition has always played, and are kept.
// clang-format off
const Edizione edizionemini = {
   "aerolla-mini", 320, 200,
   fondale_piatto, 1,  // one opaque picture, its window sliding 1 a frame
   false, false,  // no sound; only the core of play
   2, 299, 300, 179, 180, 10, 30, {30, 20},
   360, 10, 1, 10, 149, -50, {40, 31},
   25, 15, 1, 319, {10, 5},
};
// clang-format on

const Edizione *edizione = &edizionepiena;

const Edizione *trovaedizione(const char *nome)
{
   for (const Edizione *e : {&edizionepiena, &edizionepiatta, &edizionemini})
      if (std::strcmp(e->nome, nome) == 0)
         return e;
   return nullptr;
}
