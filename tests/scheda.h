// SPDX-License-Identifier: MIT
// A sound card of the tests' own: its voices are Allegro's mixer, which a
// test runs by hand, a block at a time, as a card's interrupt would.
#pragma once

const int bloccoscheda = 256, frequenzascheda = 11025;

// Lends the null system the card (and no MIDI): the game's own sound
// start-up then finds it.
void preparascheda();

// The loudest of the next block the card plays.
int piccoscheda();
