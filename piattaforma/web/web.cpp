// SPDX-License-Identifier: MIT
// The seam of a run in the browser. The game's loop stays a loop: at each
// wait it hands the page back to the browser (emscripten's Asyncify unwinds
// it and winds it up again), which is what lets the page draw, play sound
// and take keys in between.
#include <allegro.h>
#include <emscripten.h>

#include <string>

#include "edizione.h"
#include "nulla.h"
#include "piattaforma.h"
#include "tastiera.h"

static const double periodo = 1000.0 / 60;  // ms: the game counts in frames of 1/60 s
static double prossimo = 0;                 // when the next frame is due
static long fotogrammi = 0;

// Sleeps until the browser's first display refresh at or past `dovuto` (a
// little early counts: refreshes jitter), and returns that refresh's time.
// At 60 Hz every refresh is a frame; faster displays skip refreshes.
// The game wakes as emscripten's own callbacks wake code (callUserCallback):
// when its main has returned, that ends the run and calls the page's onExit.
// clang-format off
EM_JS(double, aspettaquadro, (double dovuto), {
   return Asyncify.handleSleep(function(sveglia) {
      function guarda(ora) {
         if (ora + 2 >= dovuto)
            callUserCallback(function() { sveglia(ora); });
         else
            requestAnimationFrame(guarda);
      }
      requestAnimationFrame(guarda);
   });
});
// clang-format on

// Sleeps until a key goes down or `ms` pass, whichever comes first. Any
// source of keys wakes it: the keyboard driver calls tastopremuto on every
// key it lets the game see go down (the keyboard's, a touch, the page's).
// clang-format off
EM_JS(void, aspettatasto, (int ms), {
   return Asyncify.handleSleep(function(sveglia) {
      var fatto = false;
      function basta() {
         if (fatto)
            return;
         fatto = true;
         clearTimeout(orologio);
         Module['tastopremuto'] = null;
         setTimeout(function() { callUserCallback(sveglia); }, 0);
      }
      var orologio = setTimeout(basta, ms);
      Module['tastopremuto'] = basta;
   });
});
// clang-format on

// The page can tell which frame it shows: the count of frames begun.
// clang-format off
EM_JS(void, contafotogrammi, (double n), { Module['fotogrammi'] = n; });
// clang-format on

// Waits for the frame's refresh and keeps the beat of 60 frames a second.
static void aspettafotogramma()
{
   const double ora = aspettaquadro(prossimo);
   if (ora - prossimo > periodo)
      prossimo = ora;  // after the title, or far behind: start a new beat
   prossimo += periodo;
   contafotogrammi(double(++fotogrammi));
   guardatastiera();
}

// The title waits without polling: woken by a key, or a few times a second
// to show the picture again.
static bool guardatitolo()
{
   aspettatasto(250);
   guardatastiera();
   return !finechiesta();
}

// A start-up refusal, for the page to show when the program ends.
// clang-format off
EM_JS(void, avvisapagina, (const char *riga), { Module['rifiuto'] = UTF8ToString(riga); });
// clang-format on

// What a player can do about each kind of refusal.
static const char *consiglio(Rifiuto tipo)
{
   switch (tipo) {
   case rifiuto_file:
      return "The site holds no good copy of a file of the game: reload the page, and if "
             "this stays, tell whoever runs the site.";
   case rifiuto_avvio:
   case rifiuto_tastiera:
   case rifiuto_schermo:
   case rifiuto_opzione:
      return "This browser cannot run the game: reload the page, or try another browser.";
   }
   return "";
}

// The page shows the line and the advice in place of the game.
static void avvisa(const Edizione &, Rifiuto tipo, const char *riga)
{
   avvisapagina((std::string(riga) + ". " + consiglio(tipo)).c_str());
}

// The page's drawing, keys and sound are Allegro drivers of ours (piloti/),
// set up by Allegro itself; the platform adds the waits.

static bool aprischermo(const Edizione &ed)
{
   if (set_gfx_mode(GFX_AUTODETECT, ed.larghezza, ed.altezza, 0, 0) != 0)
      return false;
   set_window_title(ed.nome);
   prossimo = 0;
   fotogrammi = 0;
   return true;
}

const Piattaforma piattaformadelsistema = {
    .nome = "web",
    .opzioni = nessunaopzione,
    .primadiallegro = niente,
    .perchenonparte = nessunmotivo,
    .zittiscisonoro = nessunsilenzio,
    .aprischermo = aprischermo,
    .avvisa = avvisa,
    .attendifotogramma = aspettafotogramma,
    .guardatasti = guardatitolo,
    .congedo = nessuncongedo,
};
