// SPDX-License-Identifier: MIT
#include "fotogramma.h"

#include "edizione.h"
#include "giocatore.h"
#include "missile.h"
#include "nemico.h"
#include "punteggio.h"
#include "schermo.h"
#include "suoni.h"

// The order is the game's behaviour: each object is drawn before it moves,
// the hit tests see the positions after movement.
static void (*const sequenza[])() = {
    doppiobuffering,  // show the previous frame, clear the buffer
    fondale,
    player,
    movimentotasti,
    nemico,
    movimentonemico,
    collisione,
    esplgioc,
    missile,
    cattivocolpito,
    esplcattivo,
    // The mini edition stops here: it has no score, game over or title.
    puntivite,
    gameover,
    presentazione,
};
static const int passi = sizeof sequenza / sizeof sequenza[0];
static const int passimini = passi - 3;

void fotogramma()
{
   const int n = edizione->partita ? passi : passimini;
   dimenticasegnali();  // the cue log holds this frame's cues
   for (int i = 0; i < n; i++)
      sequenza[i]();
}
