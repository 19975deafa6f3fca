#include "piattaforma.h"

#include <allegro.h>

#include <chrono>
#include <csignal>
#include <initializer_list>
#include <thread>

#include "attesa.h"

using orologio = std::chrono::steady_clock;

static orologio::duration periodo;
static orologio::time_point prossimo;

// Frames per second to keep: the display's own rate where Allegro knows it.
static int frequenza()
{
   int hz = get_refresh_rate();
   return hz >= 30 && hz <= 300 ? hz : 60;
}

// vsync alone does not wait under every driver (X11 returns at once), so the
// beat is kept by sleeping until the next frame's moment on a steady clock.
static void aspettafotogramma()
{
   vsync();
   orologio::time_point ora = orologio::now();
   if (ora - prossimo > periodo || prossimo - ora > periodo)
      prossimo = ora;  // after the title, or far behind: start a new beat
   std::this_thread::sleep_until(prossimo);
   prossimo += periodo;
}

// The title is shown again a few times a second; between showings the keys
// are looked at every few milliseconds, sleeping in between.
static bool guardatitolo()
{
   const int attese = 25;
   for (int i = 0; i < attese && !key[KEY_SPACE] && !uscita; i++) {
      rest(10);
      if (keyboard_needs_poll())
         poll_keyboard();
   }
   return !uscita;
}

static void chiusurafinestra()
{
   uscita = 1;
}
END_OF_FUNCTION(chiusurafinestra)

// Asked to stop (Ctrl+C, a closing session): end through the normal
// shutdown, as ESC does, instead of tearing Allegro down inside the signal.
static void richiestafine(int)
{
   uscita = 1;
}

static void fermaconicomandi()
{
   struct sigaction azione = {};
   azione.sa_handler = richiestafine;
   sigemptyset(&azione.sa_mask);
   for (int segnale : {SIGTERM, SIGINT, SIGHUP})
      sigaction(segnale, &azione, nullptr);
}

const Attesa *attesareale()
{
   static const Attesa reale = {aspettafotogramma, guardatitolo};
   periodo = std::chrono::duration_cast<orologio::duration>(std::chrono::seconds(1)) / frequenza();
   prossimo = orologio::now();
   LOCK_FUNCTION(chiusurafinestra);
   LOCK_VARIABLE(uscita);
   set_close_button_callback(chiusurafinestra);
   fermaconicomandi();
   return &reale;
}
