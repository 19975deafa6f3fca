// The three editions of Aerolla as data: every size, speed and limit that
// differs between them, plus the few choices (backdrop kind, sound, the
// closing routines of the frame) that make an edition what it is.
#pragma once

// How the backdrop is made: a fixed sky behind a masked layer that slides
// left, or one opaque picture whose window slides right across the strip.
enum TipoFondale { fondale_cielo, fondale_piatto };

// A hit-test box, independent of the picture drawn.
struct Scatola {
   int larghezza, altezza;
};

struct Edizione {
   const char *nome;        // the program's name, also its asset folder's
   int larghezza, altezza;  // screen and frame buffer
   TipoFondale fondale;
   int passoscroll;  // backdrop pixels per frame
   bool suoni;       // sound start-up, tune and cues
   bool partita;     // score, lives, game over and title screen

   // Ship.
   int passonave;        // pixels per held arrow key per frame
   int xoltre, xdestra;  // x past xoltre after RIGHT becomes xdestra
   int yoltre, ybasso;   // y past yoltre after DOWN becomes ybasso
   int xnave, ynave;     // start and respawn position
   Scatola nave;

   // Enemy.
   int xpartenza, ypartenza;  // start, wrap and respawn position
   int passocattivo;          // climb, dive and advance step
   int ycima;                 // the climb turns into a dive at this y or above
   int yfondo;                // the dive turns into an advance past this y
   int xuscita;               // at this x or less the enemy wraps round
   Scatola cattivo;

   // Missile.
   int xmuso, ymuso;  // where it docks, relative to the ship
   int passomissile;
   int xfuori;  // its flight ends past this x
   Scatola missile;
};

extern const Edizione edizionepiena;
extern const Edizione edizionepiatta;
extern const Edizione edizionemini;

// The edition called `nome`, or a null pointer for an unknown name.
const Edizione *trovaedizione(const char *nome);

// The edition this run plays; set once at start-up.
extern const Edizione *edizione;

// Frames that an explosion is drawn; the respawn comes in the frame after.
const int durataesplosione = 201;
// Frames of each advance phase of the enemy.
const int fotogrammiavanzata = 40;
// Frames that "GAME OVER" stands before the game resets.
const int duratafine = 201;
