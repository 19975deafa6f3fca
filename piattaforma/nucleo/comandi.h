// SPDX-License-Identifier: MIT
// What a player asks of the run beyond play, the same in every room: the
// pause and the sound's volume. A room hears the keys as they go down, on
// whichever thread hears them, and asks for the command they mean; its frame
// wait carries the commands out before each frame, and stands still while
// the run is paused. Nothing here touches the game's state: a paused game
// plays on, once resumed, exactly the frames it would have played.
#pragma once

enum Comando {
   comandososta,  // pause, or resume
   comandomuto,   // mute, or unmute
   comandomeno,   // the volume a step down
   comandopiu,    // the volume a step up
   numerocomandi
};

// The command an Allegro key asks for when it goes down, or -1 for none: P
// and Pause pause and resume, M mutes and unmutes, minus and plus (the
// keypad's too, and = where plus shares its key) turn the volume down and up.
int comandodi(int tasto);

// Asks for a command, from any thread; it is carried out at the next look.
void chiedi(Comando comando);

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
// moment after the volume changed, "MUTO" or "VOLUME" and the step, after
// "PAUSA - " while paused; null for none. Without sound (the mini edition,
// a machine without a sound device) there is no volume: M, minus and plus
// change and show nothing.
const char *scrittasopra();

// The volume's steps, from silent to the full volume every run starts with.
const int passivolume = 8;

// The step the sound plays at now: 0 when muted.
int passoattuale();

// As every run starts: not paused, not muted, at full volume. Sets the
// volume only when a step was changed (the game sets its own at start-up).
void azzeracomandi();
