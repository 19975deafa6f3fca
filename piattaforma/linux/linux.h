// SPDX-License-Identifier: MIT
// The Linux desktop's own parts beyond Allegro: the X11 display it draws on
// and the ALSA sound it plays through (scrivania.cpp).
#pragma once

// The game reads no typed text: the desktop's compose table is left out.
void alleggerisciavvio();

// Why Allegro could not start: the display it could not open, or none set.
const char *perchenonparte();

// Should the connection to the display break, the program says so in one
// line and ends at once with status 1.
void sorvegliaschermo(const char *programma);

// The shared picture's memory marked for removal, for an end that skips
// Allegro's shutdown.
void liberasegmenti();

// libasound's own complaints kept off standard error (true), or let through.
void zittiscisonoro(bool zitto);

struct Stanzapad;

// Linux pads: where their controls are, by the kernel's map, and whether
// each is still plugged in (padlinux.cpp).
extern const Stanzapad padlinux;
