// SPDX-License-Identifier: MIT
// What happens between two frames, the same in every room: the commands a
// player asks for beyond play (the pause, the sound's volume) carried out,
// the run standing still while paused, the title's rule (nothing to pause
// there) and the beat of 60 frames a second. A room hears the keys as they
// go down, on whichever thread hears them, and asks for the command they
// mean; it hands in what is its own (how it sleeps, looks at its keys and
// shows a picture) as a Stanzaintervallo. Nothing here touches the game's
// state: a paused game plays on, once resumed, exactly the frames it would
// have played.
#pragma once

#include <chrono>

struct BITMAP;

using orologio = std::chrono::steady_clock;

enum Comando {
   comandososta,  // pause, or resume
   comandomuto,   // mute, or unmute
   comandomeno,   // the volume a step down
   comandopiu,    // the volume a step up
   numerocomandi
};

// Asks for a command, from any thread; it is carried out at the next look.
void chiedi(Comando comando);

// Asks for the command Allegro's key `tasto` means as it goes down, if any:
// P and Pause pause and resume, M mutes and unmutes, minus and plus (the
// keypad's too, and = where plus shares its key) turn the volume down and
// up. A release, 0x80 added as Allegro's low-level callback hands it, asks
// for nothing: a room that hears nothing else may make this that callback.
void chieditasto(int tasto);

// Asks for a pause unless the run is paused already, from any thread: what
// a room asks when the game is no longer looked at (the window lost the
// focus, the page was hidden).
void chiedisosta();

// Takes back a pause chiedisosta asked for that no look has carried out
// yet: the window lost the keyboard for a moment of the room's own making.
void ritirasosta();

// Forgets the pauses asked for so far, by keys or by a lost focus: what a
// room does while the title waits, where there is nothing to pause.
void dimenticasosta();

// Carries out the commands asked for since the last look, in the order of
// the Comando list; true while the run stands paused. A pause stops the
// tune and the cues where they are; resuming plays them on from there.
bool guardacomandi();

// The line to show over the picture now: "PAUSA" while paused; for a
// moment after the volume changed, "MUTO" or "VOLUME" and the notch, after
// "PAUSA - " while paused; null for none. Without sound (the mini edition,
// a machine without a sound device) there is no volume: M, minus and plus
// change and show nothing.
const char *scrittasopra();

// The volume's notches, from silent to the full volume every run starts with.
const int tacchevolume = 8;

// The notch the sound plays at now: 0 when muted.
int taccaattuale();

// As every run starts: not paused, not muted, at full volume. Sets the
// volume only when a step was changed (the game sets its own at start-up).
void azzeracomandi();

// Draws the player's line `testo` over a picture as it is shown, at (x, y),
// w x h in `a`: the game's own 8x8 font enlarged by a whole factor to about
// a tenth of the picture's height, light on a dark box, a quarter of the way
// down, where it covers none of the game's own lines (GAME OVER stands in
// the middle). A room is handed it with each picture to show (Sopra).
void scrivisopra(BITMAP *a, int x, int y, int larghezza, int altezza, const char *testo);
using Sopra = decltype(&scrivisopra);

// What a room hands the time between two frames (the desktop's in
// scrivania.cpp, the browser's in web.cpp; a test may hand in its own).
struct Stanzaintervallo {
   // Shows the picture the game last drew, with the player's line `scritta`
   // over it (null for none). A room that puts the line into the picture
   // it shows draws it with `sopra`, at the size shown, never into the
   // game's screen; the browser's page shows it over its canvas.
   void (*mostra)(const char *scritta, Sopra sopra);
   // Sleeps until the next frame is due (dovuto()) and may be shown.
   void (*dormi)();
   // A short rest while paused or at the title, woken early by a key where
   // the room can.
   void (*riposa)();
   // A look at the keys, and at the pads where there are: a key tapped
   // since the last look is down until the next. `titolo`: the title waits.
   void (*guarda)(bool titolo);
   // Switches between window and full screen if the player asked; true if
   // it did, the game's screen then a new one. Null where there is nothing
   // to switch.
   bool (*cambia)();
   // The rests between two showings while paused, and in one of the
   // title's waits.
   int riposi;
};

// The game counts in frames of 1/60 s: its speeds are steps a frame, so the
// display's own rate (75, 144, 240 Hz...) never sets the pace.
constexpr int frequenza = 60;

// Takes the room's own parts and starts the beat now.
void preparaintervallo(const Stanzaintervallo &stanza);

// The frames' period the beat keeps.
orologio::duration periodo();

// The moment the frame asked for at `ora` is due, moving `atteso` (when the
// next one is) on by one `periodo`: each frame one period after the last,
// or a new beat at `ora` after the title or a pause, or when far behind.
orologio::time_point battito(orologio::time_point ora, orologio::time_point &atteso,
                             orologio::duration periodo);

// When the next frame is due, by the beat kept from the last one and now.
orologio::time_point dovuto();

// Carries out the commands asked for since the last look and, if the run
// stands paused, stays here on the picture last drawn (kept for a new
// screen after a switch), "PAUSA" over it, until it is resumed, ESC is down
// or the run was asked to end; true if it stood paused.
bool sosta();

// True while the run stands paused; while the title waits (from its first
// look to the next frame's wait).
bool sostando();
bool intitolo();

// The contract's frame wait: the picture shown, the sleep until the next
// frame is due, a look at the keys, then the commands and the pause.
void attendifotogramma();

// The contract's look while the title waits; false once the run was asked
// to end. The title has nothing to pause (a pause asked for there is
// forgotten); the volume turns there too, and is shown until it goes.
bool guardatasti();
