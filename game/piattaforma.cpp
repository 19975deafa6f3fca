#include "piattaforma.h"

#include <allegro.h>
#include <allegro/internal/aintern.h>  // _timer_installed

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

// Under X11 vsync only waits until X has drawn what it was sent. Once
// Allegro's timer runs (starting the sound starts it), vsync also polls for
// a retrace that the timer counts out at a beat of its own, which held the
// game to 40 frames a second; it is left out then. The frame rate is kept by
// sleeping until the next frame's moment on a steady clock.
static void aspettafotogramma()
{
   if (!_timer_installed)
      vsync();
   orologio::time_point ora = orologio::now();
   if (ora - prossimo > periodo || prossimo - ora > periodo)
      prossimo = ora;  // after the title, or far behind: start a new beat
   std::this_thread::sleep_until(prossimo);
   prossimo += periodo;
}

// The title is shown again a few times a second; between showings the keys
// are looked at every few milliseconds, sleeping in between (Allegro's rest
// spins when its timer is not running, as without sound).
static bool guardatitolo()
{
   const int attese = 25;
   for (int i = 0; i < attese && !key[KEY_SPACE] && !uscita; i++) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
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
