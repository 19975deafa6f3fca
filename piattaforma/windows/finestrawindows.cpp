// SPDX-License-Identifier: MIT
// The game's window on Windows: Allegro's DirectDraw window, or its GDI one
// where DirectDraw cannot give it. Full screen is the same kind of window
// without a frame, over the whole desktop: the monitor's mode is never
// changed.
#include <allegro.h>
#include <winalleg.h>

#include <cstdio>

#include "finestrawindows.h"

#include "edizione.h"
#include "finestra.h"

// The style of Allegro's window, whose frame adjust_window adds round the
// picture.
static const LONG stilefinestra = WS_SYSMENU | WS_CAPTION | WS_MINIMIZEBOX;

// Allegro's windowed drivers, best first.
static const struct {
   int driver;
   const char *nome;
} driver[] = {{GFX_DIRECTX_WIN, "DirectDraw window"}, {GFX_GDI, "GDI window"}};

// The first driver that gives a screen of w x h; each refusal said on
// standard error, the last one left in allegro_error.
static bool primodriver(int larghezza, int altezza)
{
   for (const auto &d : driver) {
      if (set_gfx_mode(d.driver, larghezza, altezza, 0, 0) == 0)
         return true;
      std::fprintf(stderr, "%s: the %s of %dx%d failed (%s)\n", edizione->nome, d.nome, larghezza,
                   altezza, allegro_error);
   }
   return false;
}

static bool nascosta = false;  // hidden until the game's first picture

static bool crea(int larghezza, int altezza, bool intero)
{
   static bool prima = true;
   HWND finestra = win_get_window();
   if (intero) {
      // A mode first let go, so that Allegro sizes the window it makes next
      // without a frame; its shutdown puts the framed style back.
      set_gfx_mode(GFX_TEXT, 0, 0, 0, 0);
      SetWindowLong(finestra, GWL_STYLE, WS_POPUP);
   }
   // The game loads its pictures and its tune's instruments after the
   // window opens, seconds under Wine for the full edition: the first
   // window waits for its first picture out of sight rather than black.
   if (prima)
      ShowWindow(finestra, SW_HIDE);
   if (!primodriver(larghezza, altezza))
      return false;
   if (intero)
      SetWindowPos(finestra, HWND_TOP, 0, 0, larghezza, altezza,
                   SWP_FRAMECHANGED | (prima ? 0 : SWP_SHOWWINDOW));
   // The windowed drivers pause the game whenever the window is not in
   // front, and a close from the taskbar would then never be seen: it plays
   // on behind other windows, as on Linux.
   set_display_switch_mode(SWITCH_BACKGROUND);
   // Every mode Allegro lets go of leaves the keyboard unacquired, and only
   // a change of focus acquires it again: without this, keys never came
   // after a window had been opened a second time.
   win_grab_input();
   nascosta = prima;
   prima = false;
   return true;
}

static void pronta()
{
   if (!nascosta)
      return;
   nascosta = false;
   HWND finestra = win_get_window();
   ShowWindow(finestra, SW_SHOW);
   SetForegroundWindow(finestra);
   win_grab_input();
}

static void spazio(int &larghezza, int &altezza)
{
   RECT area, cornice = {0, 0, 0, 0};
   SystemParametersInfo(SPI_GETWORKAREA, 0, &area, 0);
   AdjustWindowRect(&cornice, stilefinestra, FALSE);
   larghezza = (area.right - area.left) - (cornice.right - cornice.left);
   altezza = (area.bottom - area.top) - (cornice.bottom - cornice.top);
}

// A DirectDraw surface is written only between a lock and an unlock, which
// Allegro's blit makes: the enlarged picture goes through a bitmap of its
// own, and nothing is written straight into the screen to tell about.
const Stanzafinestra finestrawindows = {
    .aggiornata = nullptr,
    .crea = crea,
    .pronta = pronta,
    .spazio = spazio,
    .rifocalizza = false,
    .eventi = [] {},  // DirectInput hands Allegro the keys on a thread of its own
};
