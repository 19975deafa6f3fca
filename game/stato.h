// SPDX-License-Identifier: MIT
// The game state: one record, one instance, shared by every frame routine.
#pragma once

#include <allegro.h>

struct StatoGioco {
   // Pictures, sounds and the tune, held from start-up to shutdown.
   BITMAP *buf;            // off-screen frame buffer
   BITMAP *sprite;         // the ship
   BITMAP *sfondo;         // source of the backdrop strip
   BITMAP *scrolling;      // the backdrop strip: two copies of sfondo
   RLE_SPRITE *strato;     // the same strip run-length coded, for the masked layer
   BITMAP *cattivo;        // the enemy
   BITMAP *playeresplode;  // the explosion, for ship and enemy alike
   BITMAP *miss;           // the missile
   BITMAP *immagine;       // the title picture
   BITMAP *solenuvole;     // the sky
   PALETTE colori;         // receives each loaded picture's palette
   SAMPLE *suono;          // fire
   SAMPLE *gameov;         // game over and enemy hit
   SAMPLE *vitameno;       // life lost
   SAMPLE *nemicomorto;    // loaded, kept for a future cue
   MIDI *music;

   // Game variables.
   int x, y;                // ship
   int moltiplica;          // loop counter of the strip build
   int xscroll;             // backdrop offset; only the backdrop routine moves it
   int xcattivo, ycattivo;  // enemy
   int xconto;              // frames into the enemy's current advance
   int yconto;              // enemy phase: 1 climb, 2 dive, 3 advance
   int morto;               // 1 while the ship is in play, 0 while it explodes
   int tempesplgioc;        // frames of the ship's explosion drawn so far
   int fuoco;               // 1 while the missile flies
   int xmiss, ymiss;
   int mortocattivo;                    // 1 while the enemy is in play
   int tempesplcattivo;                 // frames of the enemy's explosion drawn so far
   long contapunti;                     // score
   long vite;                           // lives left
   int fine;                            // frames of "GAME OVER" shown so far
   int go;                              // 1 while the title screen is due
   int suono1, suono2, suono3, suono4;  // cue guards: life, fire, end, hit
   char score[80];                      // the score and lives line
};

extern StatoGioco gioco;

// Back to the start of a game; pictures, sounds and the backdrop stay.
void nuovapartita();

// One game variable by name, for traces: in the order of the record.
struct VoceStato {
   const char *nome;
   int StatoGioco::*intero;  // set for the int variables
   long StatoGioco::*lungo;  // set for the long ones
   bool mini;                // the mini edition has it too
};
extern const VoceStato vocistato[];
extern const int numerovocistato;

// The value of one variable of `vocistato` as a whole number.
long valorestato(const VoceStato &voce);
