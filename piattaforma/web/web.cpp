// SPDX-License-Identifier: MIT
// The seam of a run in the browser. The game's loop stays a loop: at each
// wait it hands the page back to the browser (emscripten's Asyncify unwinds
// it and winds it up again), which is what lets the page draw, play sound
// and take keys in between. The frame wait also carries out the player's
// commands (comandi.h) and stands still while the run is paused; the page
// shows what they say over the canvas.
#include <allegro.h>
#include <emscripten.h>

#include <string>

#include "comandi.h"
#include "edizione.h"
#include "nulla.h"
#include "piattaforma.h"
#include "tastiera.h"

static const double periodo = 1000.0 / 60;  // ms: the game counts in frames of 1/60 s
static double prossimo = 0;                 // when the next frame is due
static long fotogrammi = 0;

// Sleeps until the browser's first display refresh at or past `dovuto` (a
// little early counts: refreshes jitter), and returns that refresh's time.
// At 60 Hz every refresh is a frame; faster displays skip refreshes. A
// browser that refreshes less often (WebKitGTK without a GPU: 40 a second
// on a busy machine) would slow the game down, every speed in it being per
// frame: a frame already due, less than a frame late, runs at once, without
// the refresh, though never two so in a row, so that the browser still shows
// every other frame at least.
// The game wakes as emscripten's own callbacks wake code (callUserCallback):
// when its main has returned, that ends the run and calls the page's onExit.
// clang-format off
EM_JS(double, aspettaquadro, (double dovuto), {
   // Not while Asyncify winds the stack up again after a sleep: that call
   // must reach handleSleep, which hands it the sleep's result.
   var adesso = performance.now(), desto = Asyncify.state === Asyncify.State.Normal;
   Module['recuperi'] = Module['recuperi'] || 0;
   if (desto && !Module['recupero'] && adesso >= dovuto && adesso - dovuto < 1000 / 60) {
      Module['recupero'] = true;
      Module['recuperi']++;
      return adesso;
   }
   if (desto)
      Module['recupero'] = false;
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

// While the title waits there is nothing to pause: a pause asked for then
// is dropped.
static bool intitolo = false;
static bool fermo = false;  // the run stands paused

// Tells the page what to show over the canvas (the line, or none), whether
// the run is paused or at the title (nothing to pause there) and the
// volume's step (0: silent), through the page's Module.sopra.
// clang-format off
EM_JS(void, mostrasopra, (const char *riga, int sosta, int titolo, int passo), {
   var testo = riga ? UTF8ToString(riga) : "";
   Module['titolo'] = Boolean(titolo);
   if (Module['sopra'])
      Module['sopra'](testo, {sosta : Boolean(sosta), titolo : Boolean(titolo), passo : passo});
});
// clang-format on

static void mostra()
{
   mostrasopra(scrittasopra(), fermo, intitolo, passoattuale());
}

// Carries out the commands asked for since the last look.
static void guarda()
{
   fermo = guardacomandi();
}

// Asks for a command as the page or a key means it: a pause only in play.
static void comanda(Comando c)
{
   if (c == comandososta && intitolo)
      return;
   chiedi(c);
}

// Every key is heard here as it goes down, even one let go before the next
// look (0x80 marks a release).
static void ascolta(int codice)
{
   const int c = comandodi(codice);
   if (c >= 0 && !(codice & 0x80))
      comanda(Comando(c));
}

// The page's buttons and pads ask for a command, or for a pause when the
// page is hidden or loses the focus; the paused run wakes to carry it out.
// clang-format off
EM_JS(void, sveglia, (), {
   if (Module['tastopremuto'])
      Module['tastopremuto']();
});
// clang-format on

extern "C" EMSCRIPTEN_KEEPALIVE void comandodallapagina(int comando)
{
   if (comando >= 0 && comando < numerocomandi)
      comanda(Comando(comando));
   sveglia();
}

extern "C" EMSCRIPTEN_KEEPALIVE void sostadallapagina()
{
   if (!intitolo)
      chiedisosta();
   sveglia();
}

// The page's way in: Module.sosta() pauses or resumes, Module.muto() mutes
// or unmutes, Module.fermati() pauses unless paused. The calls go straight
// in, as the keyboard driver's do (ccall would take them for calls that
// sleep).
// clang-format off
EM_JS(void, ascoltacomandi, (int sosta, int muto), {
   Module['sosta'] = function() { _comandodallapagina(sosta); };
   Module['muto'] = function() { _comandodallapagina(muto); };
   Module['fermati'] = function() { _sostadallapagina(); };
});
// clang-format on

// Paused: no frame runs, the picture stands, until the pause is over or
// ESC ends the run (the frame then runs and the game ends as in play). It
// sleeps until a key, the page or a few times a second, and looks at the
// keys each time it wakes.
static void sosta()
{
   while (fermo && !finecorsa()) {
      mostra();
      aspettatasto(250);
      guardatastiera();  // a tap while paused is let go a look or two later, not kept for play
      guarda();
   }
}

// Waits for the frame's refresh and keeps the beat of 60 frames a second.
static void aspettafotogramma()
{
   intitolo = false;
   double ora = aspettaquadro(prossimo);
   guarda();
   if (fermo) {
      sosta();
      ora = aspettaquadro(0);  // the first refresh after the pause
   }
   mostra();
   if (ora - prossimo > periodo)
      prossimo = ora;  // after the title or a pause, or far behind: start a new beat
   prossimo += periodo;
   contafotogrammi(double(++fotogrammi));
   guardatastiera();
}

// The title waits without polling: woken by a key, or a few times a second
// to show the picture again. The volume may change there; a pause asked for
// just before the title came is let go.
static bool guardatitolo()
{
   intitolo = true;
   guarda();
   if (fermo) {
      chiedi(comandososta);
      guarda();
   }
   mostra();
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
   keyboard_lowlevel_callback = ascolta;
   ascoltacomandi(comandososta, comandomuto);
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
