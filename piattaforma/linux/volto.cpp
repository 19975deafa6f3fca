// SPDX-License-Identifier: MIT
#include "volto.h"

#include <allegro.h>
#include <xalleg.h>
#include <X11/Xatom.h>

#include <cstring>
#include <vector>

#include "edizione.h"

// One property of window w: `quanti` items of `formato` bits.
static void scrivi(Window w, const char *nome, Atom tipo, int formato, const void *dati, int quanti)
{
   XChangeProperty(_xwin.display, w, XInternAtom(_xwin.display, nome, False), tipo, formato,
                   PropModeReplace, static_cast<const unsigned char *>(dati), quanti);
}

void davolto(const Edizione &ed)
{
   // Xlib hands 32-bit properties over as longs, whatever a long's size.
   const std::vector<unsigned long> icona(iconafinestra, iconafinestra + numerovaloriicona);
   XClassHint classe = {const_cast<char *>(ed.nome), const_cast<char *>(ed.nome)};
   // Allegro names its window again each time it opens it, at every switch
   // between window and full screen: with this name, not its own "allegro".
   xwin_set_window_name(ed.nome, ed.nome);
   XLOCK();
   const Atom utf8 = XInternAtom(_xwin.display, "UTF8_STRING", False);
   const Window w = _xwin.wm_window;  // made by allegro_init, not yet shown
   XSetClassHint(_xwin.display, w, &classe);
   scrivi(w, "_NET_WM_NAME", utf8, 8, ed.titolo, int(std::strlen(ed.titolo)));
   scrivi(w, "_NET_WM_ICON", XA_CARDINAL, 32, icona.data(), int(icona.size()));
   XFlush(_xwin.display);
   XUNLOCK();
}
