// SPDX-License-Identifier: MIT
// The editions of Aerolla as data: every size, speed and limit that differs
// between them, plus the few choices (backdrop kind, sound, the closing
// routines of the frame) that make an edition what it is. `edizioni` lists
// them all; everything else (the build, the tools, the tests) asks this table.
#pragma once

// How the backdrop is made: a fixed sky behind a masked layer that slides
// left, or one opaque picture whose window slides right across the strip.
enum TipoFondale { fondale_cielo, fondale_piatto };

// A size in pixels: a hit-test box, or a picture's.
struct Scatola {
   int larghezza, altezza;
};

// A place on the screen.
struct Punto {
   int x, y;
};

// The default of every field of an edition, which no entry may keep: its
// conversion is no constexpr function (and is never defined), so an entry of
// the table (each is constexpr) that leaves a field out stops the build with
// "call to non-constexpr function ... CampoObbligatorio::operator T()". Every
// compiler refuses it alike, clang too, which takes a designated initialiser
// left out as a zero without a word.
struct CampoObbligatorio {
   template <class T> operator T() const;
};
inline constexpr CampoObbligatorio obbligatorio{};

struct Edizione {
   const char *nome = obbligatorio;    // the program's name, also its asset folder's
   const char *titolo = obbligatorio;  // what the desktop's menu and the window's title call it
   int larghezza = obbligatorio, altezza = obbligatorio;  // screen and frame buffer
   TipoFondale fondale = obbligatorio;
   int passoscroll = obbligatorio;  // backdrop pixels per frame
   bool suoni = obbligatorio;       // sound start-up, tune and cues
   bool partita = obbligatorio;     // score, lives, game over and title screen

   // Ship.
   int passonave = obbligatorio;                       // pixels per held arrow key per frame
   int xoltre = obbligatorio, xdestra = obbligatorio;  // x past xoltre after RIGHT becomes xdestra
   int yoltre = obbligatorio, ybasso = obbligatorio;   // y past yoltre after DOWN becomes ybasso
   int xnave = obbligatorio, ynave = obbligatorio;     // start and respawn position
   Scatola nave = obbligatorio;                        // its box, and its picture's size

   // Enemy.
   int xpartenza = obbligatorio, ypartenza = obbligatorio;  // start, wrap and respawn position
   int passocattivo = obbligatorio;                         // climb, dive and advance step
   int ycima = obbligatorio;        // the climb turns into a dive at this y or above
   int yfondo = obbligatorio;       // the dive turns into an advance past this y
   int xuscita = obbligatorio;      // at this x or less the enemy wraps round
   Scatola cattivo = obbligatorio;  // its box, and its picture's size

   // Missile.
   int xmuso = obbligatorio, ymuso = obbligatorio;  // where it docks, relative to the ship
   int passomissile = obbligatorio;
   int xfuori = obbligatorio;       // its flight ends past this x
   Scatola missile = obbligatorio;  // its box, and its picture's size

   // The picture of an explosion, the ship's and the enemy's alike.
   Scatola esplosione = obbligatorio;

   // Text, where the edition has a score and a game over.
   Punto punti = obbligatorio;  // the score and lives line
   Punto fine = obbligatorio;   // "GAME OVER"
};

extern const Edizione edizionepiena;
extern const Edizione edizionepiatta;
extern const Edizione edizionemini;

// Every edition, in the order the build and the tools list them.
extern const Edizione *const edizioni[];
extern const int numeroedizioni;

// The edition called `nome`, or a null pointer for an unknown name.
const Edizione *trovaedizione(const char *nome);

// The names of every edition joined by `separatore`, for usage lines.
const char *nomiedizioni(const char *separatore);

// The edition this run plays; set once at start-up.
extern const Edizione *edizione;

// Frames that an explosion is drawn; the respawn comes in the frame after.
const int durataesplosione = 201;
// Frames of each advance phase of the enemy.
const int fotogrammiavanzata = 40;
// Frames that "GAME OVER" stands before the game resets.
const int duratafine = 201;
