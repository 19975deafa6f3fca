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
// the hit tests see the positions after movement. Every edition flies the
// ship and the enemy...
static void (*const volo[])() = {
    doppiobuffering,  // show the previous frame, clear the buffer
    fondale,          // the backdrop
    player,           // the ship drawn,
    movimentotasti,   // then moved by the keys
    nemico,           // the enemy drawn,
    movimentonemico,  // then moved along its path
    collisione,       // the ship against the enemy
    esplgioc,         // the ship's explosion
    missile,          // the missile drawn and moved
    cattivocolpito,   // the missile against the enemy
    esplcattivo,      // the enemy's explosion
};

// ...then an edition with a game to play out keeps its score, ends it and
// shows the title; the mini edition has none of these.
static void (*const tabellone[])() = {
    puntivite,      // the score and lives line
    gameover,       // game over, then a new game
    presentazione,  // the title until SPACE
};

void fotogramma()
{
   dimenticasegnali();  // the cue log holds this frame's cues
   for (auto passo : volo)
      passo();
   if (edizione->partita)
      for (auto passo : tabellone)
         passo();
}
