// SPDX-License-Identifier: MIT
// The game's face on the Linux desktop: what its window is called, the icon
// it shows, and the dialog a failed start is told in.
#pragma once

#include "piattaforma.h"

// Names the window as the edition's desktop entry does (WM_CLASS, the same as
// its StartupWMClass: the program's name), gives it our ship as its icon and
// the menu's name as its title. Called before the window first shows, so
// that the window manager matches it to its entry from the first moment.
void davolto(const Edizione &ed);

// Shows a refusal in a dialog (xmessage, from x11-utils) when no terminal
// reads standard error, as on a start from the desktop's menu, and waits
// until the player closes it.
void avvisalinux(const Edizione &ed, Rifiuto tipo, const char *riga);

// The icon as _NET_WM_ICON holds it: width, height and 0xAARRGGBB pixels
// of each size in turn (drawn by the build, iconafinestra.sh).
extern const unsigned int iconafinestra[];
extern const int numerovaloriicona;
