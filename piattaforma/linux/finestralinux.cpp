// SPDX-License-Identifier: MIT
// The game's window on an X11 desktop: Allegro's windowed X11 driver, and
// the window manager asked, the EWMH way, to show it full screen. Full screen
// is a window of the desktop's size with no frame, above the rest; the
// monitor's mode is never changed, and nothing is grabbed.
#include <allegro.h>
#include <xalleg.h>
#include <X11/Xatom.h>

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "finestralinux.h"

#include "comandi.h"
#include "finestra.h"

// The room a frame takes round a window, at most, on the desktops we know.
static const int cornicelarga = 16, cornicealta = 48;

// A connection of our own to the X server (Allegro's belongs to its input
// thread), opened when first needed; null if the server will not have it.
static Display *nostra()
{
   static Display *d = XOpenDisplay(nullptr);
   return d;
}

// Property `nome` of window w as Xlib hands 32-bit items over, in longs, at
// most `quanti` of them; none if it has none of type `tipo`.
static std::vector<long> proprieta(Window w, const char *nome, Atom tipo, long quanti)
{
   Atom dato;
   int formato;
   unsigned long n, resto;
   unsigned char *dati = nullptr;
   std::vector<long> valori;
   if (XGetWindowProperty(nostra(), w, XInternAtom(nostra(), nome, False), 0, quanti, False, tipo,
                          &dato, &formato, &n, &resto, &dati) == Success &&
       dati && formato == 32)
      valori.assign(reinterpret_cast<long *>(dati), reinterpret_cast<long *>(dati) + n);
   if (dati)
      XFree(dati);
   return valori;
}

// Asks the window manager to put the game's window (the one it manages,
// Allegro's wm_window) in full screen or take it out; without one, a
// window of the desktop's size covers it anyway. The request is through
// before the caller goes on.
static void chiedischermointero(bool intero)
{
   Display *d = nostra();
   if (!d || _xwin.wm_window == None)
      return;
   XEvent e = {};
   e.xclient.type = ClientMessage;
   e.xclient.window = _xwin.wm_window;
   e.xclient.message_type = XInternAtom(d, "_NET_WM_STATE", False);
   e.xclient.format = 32;
   e.xclient.data.l[0] = intero ? 1 : 0;  // _NET_WM_STATE_ADD, _REMOVE
   e.xclient.data.l[1] = XInternAtom(d, "_NET_WM_STATE_FULLSCREEN", False);
   e.xclient.data.l[3] = 1;  // asked by an application
   XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask,
              &e);
   XSync(d, False);
}

// A window rolled up into its title bar (shaded) or hidden keeps the
// keyboard under some managers (openbox), and Allegro hears no loss of focus:
// the manager's state of the window is watched on a connection of our own,
// and the run pauses as when the window loses the keyboard.
static void sorveglia()
{
   if (nostra() && _xwin.wm_window != None)
      XSelectInput(nostra(), _xwin.wm_window, PropertyChangeMask);  // sent with the next request
}

// True when the window's _NET_WM_STATE says it is shaded or hidden.
static bool nascosta()
{
   const std::vector<long> stato = proprieta(_xwin.wm_window, "_NET_WM_STATE", XA_ATOM, 32);
   for (const char *nome : {"_NET_WM_STATE_SHADED", "_NET_WM_STATE_HIDDEN"})
      if (std::count(stato.begin(), stato.end(), long(XInternAtom(nostra(), nome, False))))
         return true;
   return false;
}

// Each frame: the state is read only once it changed. The changes are the
// only events our connection asks for: they are dropped, and the state read.
static void guardaarrotolata()
{
   if (nostra() && XPending(nostra())) {
      XSync(nostra(), True);
      if (nascosta())
         chiedisosta();
   }
}

// Allegro unmaps the window and maps it again for each new size. sway keeps
// full screen through that and maps the window full screen again, and a
// request to take it out that reaches sway while it still arranges that
// window leaves it at the screen's size: full screen is taken away first,
// from the window as it stands.
static bool crea(int larghezza, int altezza, bool intero)
{
   chiedischermointero(false);
   if (set_gfx_mode(GFX_AUTODETECT_WINDOWED, larghezza, altezza, 0, 0) != 0)
      return false;
   sorveglia();
   chiedischermointero(intero);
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
// per desktop), else the desktop's size.
static void spazio(int &larghezza, int &altezza)
{
   const std::vector<long> area =
       nostra() ? proprieta(DefaultRootWindow(nostra()), "_NET_WORKAREA", XA_CARDINAL, 4)
                : std::vector<long>{};
   if (area.size() == 4) {
      larghezza = int(area[2]);
      altezza = int(area[3]);
   } else if (get_desktop_resolution(&larghezza, &altezza) != 0)
      larghezza = altezza = 0;
   larghezza -= cornicelarga;
   altezza -= cornicealta;
}
const Stanzafinestra finestralinux = {
    .aggiornata = _xwin_update_screen,
    .crea = crea,
    .pronta = guardaarrotolata,
    .spazio = spazio,
    .rifocalizza = true,
    .eventi = _xwin_handle_input,
};
