// SPDX-License-Identifier: MIT
// What a real run needs from the desktop beyond Allegro: its own word when
// the display goes away, and quiet from the sound library's own messages.
// Where there is no X11 and no ALSA these do nothing (scrivania_altrove.cpp).
#pragma once

// Before Allegro starts: the desktop's parts the game has no use for are
// left out of its start-up.
void alleggerisciavvio();

// Once the window is open: should the connection to the display break, the
// program says so in one line and ends at once with status 1.
void sorvegliaschermo(const char *programma);

// While the sound device starts, the sound library's own complaints stay off
// standard error (true); false lets them through again.
void zittiscisonoro(bool zitto);
