// SPDX-License-Identifier: MIT
// The one owner of Allegro's low-level keyboard callback on the desktop. It
// hears each key as it goes down or up, on Allegro's input thread, and hands
// on what each part needs: the window switch a request when F11 or
// Alt+Enter went down, the pads the keyboard's own state, so that a key is
// down while the keyboard or a pad holds it.
#pragma once

// Starts listening, the keyboard's own state taken from Allegro's key array
// and no key held by a pad. Listening already, nothing changes: the window
// and the pads each ask for it, in either order.
void ascolta();

// Allegro hears each press of the Pause key, and each repeat, as its next
// edge, and lets go of it with every other key as the window loses the
// keyboard: the room (X's repeats) and the window (the keyboard lost and
// back) tell whether the next edge is no press.
void pausafinta(bool finta);

// True once F11 or Alt+Enter went down since the last look, however briefly;
// a key held (or repeating) counts once.
bool cambiochiesto();

// A pad holds key k down or lets it go (again: nothing changes): Allegro's
// key array then has it down while either the pad or the keyboard holds it.
void tienidalpad(int k, bool tenuto);

// A look at the keys, just before the game reads them: a key tapped since
// the last look is down until the next one.
void guardatastiera();
