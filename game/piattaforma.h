// SPDX-License-Identifier: MIT
// Everything the game asks of the machine it runs on, and the one thing it
// offers back. Each platform's room (piattaforma/<system>/) fills one
// Piattaforma for a real run; piattaforma/nulla/ fills the headless one that
// the replay, the soak and the tests play on. The frame routines see only
// the two waits.
#pragma once

struct Edizione;

// What a start-up refusal is about: each room words its advice for it.
enum Rifiuto {
   rifiuto_file,      // a file of the edition is missing or damaged
   rifiuto_avvio,     // Allegro itself could not start
   rifiuto_tastiera,  // no keyboard to read
   rifiuto_schermo,   // no graphics mode of the edition's size
   rifiuto_opzione,   // an option on the command line the game does not know
};

struct Piattaforma {
   const char *nome;  // the room's name, for messages and tests
   // Reads the room's own options off the command line (argv[0] is the
   // program): null if all are known, else why one is refused.
   const char *(*opzioni)(int argc, char **argv);
   // Before Allegro starts: the desktop's parts the game has no use for are
   // left out of its start-up, and the run finds its files where the room
   // keeps them.
   void (*primadiallegro)();
   // Why Allegro could not start when Allegro itself says nothing, in words
   // a player can act on.
   const char *(*perchenonparte)();
   // While the sound device starts, the sound library's own complaints stay
   // off standard error (true); false lets them through again.
   void (*zittiscisonoro)(bool zitto);
   // Opens the edition's screen and prepares the pacing, the stop requests
   // and the watch on the display; false, with allegro_error set, if the
   // screen cannot be had.
   bool (*aprischermo)(const Edizione &ed);
   // Shows a start-up refusal of edition `ed` where the player can see it,
   // with the room's advice for its kind, and returns once it was read. The
   // line (no newline) is on standard error already, and the game's window
   // is closed: nothing of the run hides it.
   void (*avvisa)(const Edizione &ed, Rifiuto tipo, const char *riga);
   // Waits until the next frame is due. Input devices beyond Allegro's
   // keyboard are read into its key array here, before the frame looks.
   void (*attendifotogramma)();
   // One more look at the keys while the title waits; false when the run
   // must end instead (the window was closed, a script ran out).
   bool (*guardatasti)();
   // The main loop has left and the run is to end with `stato`: from here on
   // the room sees that the process ends soon, whatever the shutdown does.
   void (*congedo)(int stato);
};

// The platform this program was built for: its room defines it.
extern const Piattaforma piattaformadelsistema;

// No display, no sound device, no waits: frames come at once and the title
// never holds.
extern const Piattaforma piattaformanulla;

// The null platform with other waits: what a replay or a test plays on.
Piattaforma conattese(void (*attendifotogramma)(), bool (*guardatasti)());

// The platform in use: start-up sets it, a new run finds the null one.
extern const Piattaforma *piattaforma;

// Asks the run to end at the top of the next pass, as ESC ends it. Safe from
// a signal handler, a console handler or another thread.
void chiedifine();

// True once the run was asked to end.
bool finechiesta();

// True when the main loop must stop: ESC is down or the run was asked to end.
bool finecorsa();

// The null platform in use, nothing asked to end.
void azzerapiattaforma();
