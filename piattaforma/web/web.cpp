// SPDX-License-Identifier: MIT
// The seam of a run in the browser. The game's loop stays a loop: at each
// wait it hands the page back to the browser (emscripten's Asyncify unwinds
// it and winds it up again), which is what lets the page draw, play sound
// and take keys in between. The time between two frames is every room's
// (comandi.h); this room hands it how the page sleeps and shows the player's
// line, which the page puts over the canvas.
#include <allegro.h>
#include <emscripten.h>

#include <chrono>
#include <string>

#include "comandi.h"
#include "edizione.h"
#include "nulla.h"
#include "piattaforma.h"
#include "tastiera.h"

static long fotogrammi = 0;

// Sleeps until the browser's first display refresh at or past `dovuto` (a
// little early counts: refreshes jitter).
// At 60 Hz every refresh is a frame; faster displays skip refreshes. A
// browser that refreshes less often (WebKitGTK without a GPU: 21-52 times a
// second on a busy machine) would slow the game down, every speed in it
// being per frame: a frame already due, less than a frame late, runs at
// once, without the refresh, though never two so in a row, so that the
// browser still shows every other frame at least.
// The game wakes as emscripten's own callbacks wake code (callUserCallback):
// when its main has returned, that ends the run and calls the page's onExit.
// clang-format off
EM_JS(void, aspettaquadro, (double dovuto), {
   // Not while Asyncify winds the stack up again after a sleep: that call
   // must reach handleSleep, which hands it the sleep's result.
   var adesso = performance.now(), desto = Asyncify.state === Asyncify.State.Normal;
   Module['recuperi'] = Module['recuperi'] || 0;
   if (desto && !Module['recupero'] && adesso >= dovuto && adesso - dovuto < 1000 / 60) {
      Module['recupero'] = true;
      Module['recuperi']++;
      return;
   }
   if (desto)
      Module['recupero'] = false;
   return Asyncify.handleSleep(function(sveglia) {
      function guarda(ora) {
         if (ora + 2 >= dovuto)
            callUserCallback(sveglia);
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

// Tells the page what to show over the canvas (the line, or none), whether
// the run is paused or at the title (nothing to pause there) and the
// volume's notch (0: silent), through the page's Module.sopra.
// clang-format off
EM_JS(void, mostrasopra, (const char *riga, int sosta, int titolo, int tacca), {
   var testo = riga ? UTF8ToString(riga) : "";
   Module['titolo'] = Boolean(titolo);
   if (Module['sopra'])
      Module['sopra'](testo, {sosta : Boolean(sosta), titolo : Boolean(titolo), tacca : tacca});
});
// clang-format on

// The picture is on the canvas already; the line goes to the page.
static void mostra(const char *scritta, Sopra)
{
   mostrasopra(scritta, sostando(), intitolo(), taccaattuale());
}

// Until the display refresh the next frame is due at, on the clock
// requestAnimationFrame's times are on.
static void dormi()
{
   aspettaquadro(std::chrono::duration<double, std::milli>(dovuto().time_since_epoch()).count());
}

// Paused or at the title: until a key, the page or a quarter of a second.
static void riposa()
{
   aspettatasto(250);
}

static void guarda(bool)
{
   guardatastiera();
}

// Nothing to switch.
static const Stanzaintervallo intervalloweb = {mostra, dormi, riposa, guarda, nullptr, 1};

// Each frame's wait is counted for the page as it ends.
static void attendiecontafotogramma()
{
   attendifotogramma();
   contafotogrammi(double(++fotogrammi));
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
      chiedi(Comando(comando));
   sveglia();
}

extern "C" EMSCRIPTEN_KEEPALIVE void sostadallapagina()
{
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

// A start-up refusal, for the page to show when the program ends.
// clang-format off
EM_JS(void, avvisapagina, (const char *riga), { Module['rifiuto'] = UTF8ToString(riga); });
// clang-format on

// What a player can do about each kind of refusal, in the order of Rifiuto.
static const char altro[] = "This browser cannot run the game: reload the page, or try another "
                            "browser.";
static const char *const consigli[] = {"The site holds no good copy of a file of the game: reload "
                                       "the page, and if this stays, tell whoever runs the site.",
                                       altro, altro, altro, altro};

// The page shows the line and the advice in place of the game.
static void avvisa(const Edizione &, Rifiuto tipo, const char *riga)
{
   avvisapagina((std::string(riga) + ". " + consigli[tipo]).c_str());
}

// The page's drawing, keys and sound are Allegro drivers of ours (piloti/),
// set up by Allegro itself; the platform adds the waits.

static bool aprischermo(const Edizione &ed)
{
   if (set_gfx_mode(GFX_AUTODETECT, ed.larghezza, ed.altezza, 0, 0) != 0)
      return false;
   set_window_title(ed.nome);
   preparaintervallo(intervalloweb);
   fotogrammi = 0;
   keyboard_lowlevel_callback =
       chieditasto;  // each key as it goes down, even one let go before a look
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
    .attendifotogramma = attendiecontafotogramma,
    .guardatasti = guardatasti,
    .congedo = nessuncongedo,
};
