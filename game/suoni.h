// SPDX-License-Identifier: MIT
// Sound: the device, the looping tune and the four play-once cues.
#pragma once

// The cues, numbered as their guards suono1 to suono4.
enum Segnale { segnalevita = 1, segnalefuoco, segnalefine, segnalecolpo };

// Starts the sound device; without one the game plays on in silence.
void avviasuoni();

// Starts the tune, looping for the whole run, once the start has gone well:
// first says what the sound cannot do (no device, no instruments).
void avviamusica();

// Plays a cue unless its guard says it has sounded, then sets the guard.
void suonaunavolta(Segnale segnale);

struct SAMPLE;

// A cue that sounded, with the sample it played (or would have played,
// without a sound device).
struct Suonato {
   Segnale segnale;
   const SAMPLE *campione;
};

// The cues that sounded in this frame (since dimenticasegnali), in order.
int segnalisuonati(const Suonato **elenco);
void dimenticasegnali();

// Back to no sound device and an empty cue log, as a new run starts.
void azzerasuoni();
