// SPDX-License-Identifier: MIT
// The desktop's window: made through the room's own, as large as fits by
// whole factors or covering the desktop, switched on F11 or Alt+Enter. What
// is shown in it is the picture's (quadro.cpp).
#include "finestra.h"

#include <allegro.h>

#include <atomic>
#include <cstdio>
#include <thread>

#include "ascolto.h"
#include "comandi.h"
#include "edizione.h"
#include "pad.h"
#include "piattaforma.h"
#include "quadro.h"

static const Edizione *edizioneaperta;
static Stanzafinestra stanza;
static bool vogliointero = false;  // what the player asked for
static bool intero;                // the window covers the desktop

void chiediintero(bool intero)
{
   vogliointero = intero;
}

// How many times the window had the keyboard back, and whether it has it,
// as Allegro's thread hears it.
static std::atomic<int> rientri{0};
static std::atomic<bool> afuoco{true};
static void rientro()
{
   pausafinta(false);
   afuoco = true;
   rientri++;
   padallavista(true);
}

// Allegro lets go of every key it holds as the window loses the keyboard
// (just after this), the Pause key too, whose edges are its presses.
static void uscita()
{
   pausafinta(true);
   afuoco = false;
   padallavista(false);
   chiedisosta();
}

// After a new window: the picture's place in it, its title, and who is told
// when it loses the keyboard.
static void prepara(const Vista &v)
{
   intero = v.intero;
   preparaquadro(*edizioneaperta, v, stanza);
   set_window_title(edizioneaperta->titolo);
   // The run pauses when its window loses the keyboard (another window in
   // front, the window minimised). Allegro says so on its own thread, and
   // forgets whom to tell whenever the Windows room sets how it switches.
   remove_display_switch_callback(uscita);
   set_display_switch_callback(SWITCH_OUT, uscita);
   remove_display_switch_callback(rientro);
   set_display_switch_callback(SWITCH_IN, rientro);
}

// The desktop covered, the picture in the middle; false if the room cannot.
static bool apriintero()
{
   const int w = edizioneaperta->larghezza, h = edizioneaperta->altezza;
   int sw, sh;
   if (get_desktop_resolution(&sw, &sh) != 0 || sw < 1 || sh < 1) {
      std::snprintf(allegro_error, ALLEGRO_ERROR_SIZE, "the desktop's size is not known");
      return false;
   }
   const Scala a = adatta(w, h, sw, sh);
   if (!stanza.crea(sw, sh, true))
      return false;
   prepara({true, a, (sw - a.larghezza) / 2, (sh - a.altezza) / 2});
   return true;
}

// A window as large as fits, smaller whole factors if the platform cannot
// give that, each refusal said on standard error.
static bool apriincornice()
{
   const int w = edizioneaperta->larghezza, h = edizioneaperta->altezza;
   int sw, sh;
   stanza.spazio(sw, sh);
   for (Scala a = adatta(w, h, sw, sh);;
        a = adatta(w, h, (a.fattore - 1) * w, (a.fattore - 1) * h)) {
      if (stanza.crea(a.larghezza, a.altezza, false)) {
         prepara({false, a, 0, 0});
         return true;
      }
      if (a.fattore < 2)
         return false;
      std::fprintf(stderr, "%s: cannot open a %dx%d window (%s); trying %dx%d\n",
                   edizioneaperta->nome, a.larghezza, a.altezza, allegro_error, (a.fattore - 1) * w,
                   (a.fattore - 1) * h);
   }
}

// Full screen if asked for and possible, a window otherwise.
static bool apri()
{
   lasciaquadro();
   if (vogliointero) {
      if (apriintero())
         return true;
      std::fprintf(stderr, "%s: cannot cover the desktop (%s); playing in a window\n",
                   edizioneaperta->nome, allegro_error);
      vogliointero = false;
   }
   return apriincornice();
}

// The keyboard's listener notes F11 and Alt+Enter as they go down, so a tap
// shorter than a frame still switches.
bool aprifinestra(const Edizione &ed, const Stanzafinestra &s)
{
   edizioneaperta = &ed;
   stanza = s;
   if (!apri())
      return false;
   ascolta();
   return true;
}

// With no window left to draw in, the game draws on in memory until the
// stop request it is given ends the run at the next pass.
static void senzafinestra()
{
   std::fprintf(stderr, "%s: cannot open a window any more (%s); ending\n", edizioneaperta->nome,
                allegro_error);
   quadroinmemoria();
   chiedifine();
}

// A room whose new window takes the keyboard away for a moment and gives it
// back (X11's is unmapped and mapped again) waits for it, a second at most,
// and takes back the pause the moment asked for: the player pressed F11 in
// the window and is still there. sway gives it back, takes it and gives it
// again: the wait goes on until it has stayed a fifth of a second.
static void riprendifuoco(int prima)
{
   if (!stanza.rifocalizza)
      return;
   auto limite = orologio::now() + std::chrono::seconds(1);
   for (int visti = prima; orologio::now() < limite;) {
      if (rientri != visti) {
         visti = rientri;
         limite = orologio::now() + std::chrono::milliseconds(200);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
   }
   if (rientri != prima && afuoco)
      ritirasosta();
}

bool guardacambio()
{
   if (!cambiochiesto())
      return false;
   const int prima = rientri;
   vogliointero = !intero;
   if (!apri())
      senzafinestra();
   else
      riprendifuoco(prima);
   return true;
}
