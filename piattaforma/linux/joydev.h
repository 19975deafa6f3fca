// SPDX-License-Identifier: MIT
// The Linux joystick device beside Allegro's own reading of it: the kernel
// says which control each of its axes and buttons is, and whether the
// device is still there. Kept apart from Allegro's headers, whose KEY_MAX
// is not the kernel's.
#pragma once

// What a control of the pad is for the game.
enum Controllo {
   nessuno,
   levettax,
   levettay,
   crocex,
   crocey,
   grilletto,
   sparo,     // the first face button, or a right trigger that is a button
   avvio,     // Start
   indietro,  // Back, Select
   crocesu,
   crocegiu,
   crocesinistra,
   crocedestra,
};

const int massimiassi = 64, massimipulsanti = 64;

// A device's axes and buttons, in the order the kernel numbers them (the
// numbers Allegro's driver reads in its events).
struct Mappa {
   int assi = 0, pulsanti = 0;
   Controllo asse[massimiassi] = {}, pulsante[massimipulsanti] = {};
};

// Opens the device `percorso` as pad n, keeping it open to watch, and reads
// its map; false if it cannot be opened. A device that does not tell its
// map gets the layout of the common Xbox pad driver.
bool aprijoydev(int n, const char *percorso, Mappa &m);

// False once pad n's device is gone (the kernel hangs up on it when it is
// unplugged), or was never opened.
bool joydevpresente(int n);
