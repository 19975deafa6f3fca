// SPDX-License-Identifier: MIT
// The game's window on an X11 desktop: Allegro's windowed X11 driver, and
// the window manager asked, the EWMH way, to show it full screen. Full screen
// is a window of the desktop's size with no frame, above the rest; the
// monitor's mode is never changed, and nothing is grabbed.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <allegro.h>

#include <algorithm>

#include "finestralinux.h"

#include "comandi.h"
#include "finestra.h"

// The first fields of Allegro's X11 state (its xalleg.h, which Debian does
// not install; the same in every 4.4 release): the drawing window, a child
// of the window the window manager manages.
extern "C" struct InizioXwin {
   Display *display;
   volatile int lock_count;
   int screen;
   Window window;
} _xwin;

// The room a frame takes round a window, at most, on the desktops we know.
static const int cornicelarga = 16, cornicealta = 48;

// The window manager's window of the game, through a connection of our own
// (Allegro's belongs to its input thread); None if there is none yet.
static Window finestragestita(Display *d)
{
   Window radice, genitore, *figli = nullptr;
   unsigned int quanti = 0;
   if (!_xwin.window || !XQueryTree(d, _xwin.window, &radice, &genitore, &figli, &quanti))
      return None;
   if (figli)
      XFree(figli);
   return genitore;
}

// Asks the window manager to put the game's window in full screen or take it
// out; without one, a window of the desktop's size covers it anyway.
static void chiedischermointero(bool intero)
{
   Display *d = XOpenDisplay(nullptr);
   if (!d)
      return;
   XEvent e = {};
   e.xclient.type = ClientMessage;
   e.xclient.window = finestragestita(d);
   e.xclient.message_type = XInternAtom(d, "_NET_WM_STATE", False);
   e.xclient.format = 32;
   e.xclient.data.l[0] = intero ? 1 : 0;  // _NET_WM_STATE_ADD, _REMOVE
   e.xclient.data.l[1] = XInternAtom(d, "_NET_WM_STATE_FULLSCREEN", False);
   e.xclient.data.l[3] = 1;  // asked by an application
   if (e.xclient.window != None)
      XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask,
                 &e);
   XCloseDisplay(d);
}

// A window rolled up into its title bar (shaded) or hidden keeps the
// keyboard under some managers (openbox), and Allegro hears no loss of focus:
// the manager's state of the window is watched on a connection of our own,
// and the run pauses as when the window loses the keyboard.
static Display *vigile;
static Window guardata = None;

static void sorveglia()
{
   if (!vigile)
      vigile = XOpenDisplay(nullptr);
   if (vigile && (guardata = finestragestita(vigile)) != None) {
      XSelectInput(vigile, guardata, PropertyChangeMask);
      XFlush(vigile);
   }
}

// True when the window's _NET_WM_STATE says it is shaded or hidden.
static bool nascosta()
{
   const Atom fuori[] = {XInternAtom(vigile, "_NET_WM_STATE_SHADED", False),
                         XInternAtom(vigile, "_NET_WM_STATE_HIDDEN", False)};
   Atom tipo;
   int formato;
   unsigned long quanti, resto;
   unsigned char *dati = nullptr;
   bool vero =
       XGetWindowProperty(vigile, guardata, XInternAtom(vigile, "_NET_WM_STATE", False), 0, 32,
                          False, XA_ATOM, &tipo, &formato, &quanti, &resto, &dati) == Success &&
       dati && formato == 32 &&
       std::find_first_of(reinterpret_cast<const long *>(dati),
                          reinterpret_cast<const long *>(dati) + quanti, fuori,
                          fuori + 2) != reinterpret_cast<const long *>(dati) + quanti;
   if (dati)
      XFree(dati);
   return vero;
}

// Each frame: the state is read only once it changed.
static void guardaarrotolata()
{
   bool cambiato = false;
   while (vigile && XPending(vigile)) {
      XEvent e;
      XNextEvent(vigile, &e);
      cambiato = cambiato || e.type == PropertyNotify;
   }
   if (cambiato && nascosta())
      chiedisosta();
}

static bool crea(int larghezza, int altezza, bool intero)
{
   if (set_gfx_mode(GFX_AUTODETECT_WINDOWED, larghezza, altezza, 0, 0) != 0)
      return false;
   chiedischermointero(intero);
   sorveglia();
   return true;
}

// Allegro's X11 screen is a picture in memory whose changed parts Allegro
// sends to the X server: its own drawing routines say which with this.
extern "C" void _xwin_update_screen(int x, int y, int w, int h);

// Allegro sends what its drawing changed to the X server only when its
// input thread next looks at X, every 10 ms: frames reached the window 10
// and 20 ms apart, and so missed their display refresh by turns. Its input
// thread's look at the keys, as often, kept the game's look waiting 5 ms on
// average. The frame's sleep takes in X's events itself, under Allegro's
// lock, as it begins and as it ends: each taking in first sends what was
// drawn and waits for the X server, so the frame shown reaches the window
// before the sleep, and the keys the next frame reads are the freshest.
extern "C" void _xwin_handle_input();

// The first work area the window manager gives (_NET_WORKAREA: x, y, w, h
// per desktop); false if it gives none.
static bool areadilavoro(int &larghezza, int &altezza)
{
   Display *d = XOpenDisplay(nullptr);
   if (!d)
      return false;
   Atom tipo;
   int formato;
   unsigned long quanti, resto;
   unsigned char *dati = nullptr;
   const Atom area = XInternAtom(d, "_NET_WORKAREA", False);
   bool letta = XGetWindowProperty(d, DefaultRootWindow(d), area, 0, 4, False, XA_CARDINAL, &tipo,
                                   &formato, &quanti, &resto, &dati) == Success &&
                dati && formato == 32 && quanti == 4;
   if (letta) {
      const long *a = reinterpret_cast<const long *>(dati);
      larghezza = int(a[2]);
      altezza = int(a[3]);
   }
   if (dati)
      XFree(dati);
   XCloseDisplay(d);
   return letta;
}

static void spazio(int &larghezza, int &altezza)
{
   if (!areadilavoro(larghezza, altezza) && get_desktop_resolution(&larghezza, &altezza) != 0)
      larghezza = altezza = 0;
   larghezza -= cornicelarga;
   altezza -= cornicealta;
}

const Stanzafinestra finestralinux = {
    .diretta = true,
    .aggiornata = _xwin_update_screen,
    .crea = crea,
    .pronta = guardaarrotolata,
    .spazio = spazio,
    .rifocalizza = true,
    .eventi = _xwin_handle_input,
};
