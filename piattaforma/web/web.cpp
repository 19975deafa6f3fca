// SPDX-License-Identifier: MIT
// The seam of a run in the browser. The game's loop stays a loop: at each
// wait it hands the page back to the browser (emscripten's Asyncify unwinds
// it and winds it up again), which is what lets the page draw, play sound
// and take keys in between. The time between two frames is every room's
// (comandi.h); this room hands it how the page sleeps, looks at its keys and
// shows the player's line, which the page puts over the canvas. What the
// page does for it is JavaScript (ponte.js).
//
// Keys go by their place on the keyboard (KeyboardEvent.code), so the arrows
// and SPACE are the same keys whatever the layout. Every source of keys goes
// through one state here: the keyboard, the page's touch controls and its
// pads (Module.tieni). A key is down while any source holds it, so lifting a
// finger does not release an arrow the keyboard still holds. When the page
// loses the focus, is hidden or is left, every key is let go and the game
// pauses: the releases happen where the page cannot hear them, and a key
// left down would fly the ship on by itself. The page's events come while
// the game sleeps, and a key can go down and up before the game wakes (a
// quick tap, a remote desktop's keys): the taps (battute.h) keep such a key
// down until the game's next look has seen it. A key going down asks for its
// command (chieditasto, Allegro's low-level keyboard callback), which the
// time between frames carries out and this file shows.
#include <allegro.h>
#include <allegro/internal/aintern.h>
#include <emscripten.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <string>

#include "battute.h"
#include "comandi.h"
#include "edizione.h"
#include "nulla.h"
#include "piattaforma.h"

// ponte.js: the waits, the wake of the waits, the frames' count, the line,
// a start-up refusal.
extern "C" void aspettaquadro(double dovuto);
extern "C" void aspettatasto(int ms);
extern "C" void sveglia();
extern "C" void contafotogrammi(double n);
extern "C" void mostrasopra(const char *riga, int sosta, int titolo, int tacca);
extern "C" void avvisapagina(const char *riga);

static const struct {
   const char *codice;
   int tasto;
} nomi[] = {
    {"ArrowLeft", KEY_LEFT},     {"ArrowRight", KEY_RIGHT},     {"ArrowUp", KEY_UP},
    {"ArrowDown", KEY_DOWN},     {"Space", KEY_SPACE},          {"Escape", KEY_ESC},
    {"Enter", KEY_ENTER},        {"Backspace", KEY_BACKSPACE},  {"ShiftLeft", KEY_LSHIFT},
    {"ShiftRight", KEY_RSHIFT},  {"ControlLeft", KEY_LCONTROL}, {"ControlRight", KEY_RCONTROL},
    {"AltLeft", KEY_ALT},        {"AltRight", KEY_ALTGR},       {"Pause", KEY_PAUSE},
    {"Minus", KEY_MINUS},        {"Equal", KEY_EQUALS},         {"NumpadSubtract", KEY_MINUS_PAD},
    {"NumpadAdd", KEY_PLUS_PAD},
};

static uint32_t tenuto[KEY_MAX];  // for each key, a bit per source that holds it
static Battute battute;           // keys tapped since the game's last look
static long fotogrammi = 0;       // a new instance of the program for each game

// Allegro's key for a DOM code, letters and digits by rule; 0 if unknown.
static int tastodi(const char *codice)
{
   if (std::strncmp(codice, "Key", 3) == 0 && codice[3] >= 'A' && codice[3] <= 'Z' && !codice[4])
      return KEY_A + (codice[3] - 'A');
   if (std::strncmp(codice, "Digit", 5) == 0 && codice[5] >= '0' && codice[5] <= '9' && !codice[6])
      return KEY_0 + (codice[5] - '0');
   for (const auto &n : nomi)
      if (std::strcmp(codice, n.codice) == 0)
         return n.tasto;
   return 0;
}

// Source `fonte` (0, the keyboard, to 31) holds (giu) or lets go of the key
// with DOM code `codice`; true if it is one of the game's keys. Allegro hears of a key only when
// the first source holds it or the last lets it go, and of a tap the game has not yet looked at
// only once it has. A key going down wakes the title's wait, or the pause's, at once. A repeat
// holds what is held already, or holds again a key let go when the page lost the focus.
extern "C" EMSCRIPTEN_KEEPALIVE int tienitasto(const char *codice, int fonte, int giu, int ascii)
{
   const int tasto = tastodi(codice);
   if (!tasto || fonte < 0 || fonte > 31)
      return 0;
   const uint32_t prima = tenuto[tasto], bit = uint32_t(1) << fonte;
   tenuto[tasto] = giu ? prima | bit : prima & ~bit;
   if (!prima && tenuto[tasto]) {
      _handle_key_press(ascii, tasto);
      battute.giu(tasto);
      sveglia();
   } else if (prima && !tenuto[tasto] && !battute.su(tasto)) {
      _handle_key_release(tasto);
   }
   return 1;
}

// The page is no longer looked at: every key every source holds is let go,
// every tap kept too, and the run pauses unless paused.
extern "C" EMSCRIPTEN_KEEPALIVE void lasciatasti()
{
   for (int tasto = 0; tasto < KEY_MAX; tasto++)
      if (tenuto[tasto] || battute.trattiene(tasto)) {
         tenuto[tasto] = 0;
         _handle_key_release(tasto);
      }
   battute.azzera();
   chiedisosta();
   sveglia();
}

// The page's pause and mute buttons and a pad's Start ask for what their
// key (DOM code `codice`: P, M) asks for, without holding it; the paused run
// wakes to carry it out.
extern "C" EMSCRIPTEN_KEEPALIVE void chiedidallapagina(const char *codice)
{
   chieditasto(tastodi(codice));
   sveglia();
}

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

// A look at the keys, as the game wakes to read them: a key tapped since the
// last look is down until the next one.
static void guarda(bool)
{
   battute.guarda([](int tasto) {
      if (!tenuto[tasto])
         _handle_key_release(tasto);
   });
}

// Nothing to switch.
static const Stanzaintervallo intervalloweb = {mostra, dormi, riposa, guarda, nullptr, 1};

// Each frame's wait is counted for the page as it ends.
static void attendiecontafotogramma()
{
   attendifotogramma();
   contafotogrammi(double(++fotogrammi));
}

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
// set up by Allegro itself; the platform adds the waits, and hears each key
// as it goes down, even one let go before a look, for the player's commands.
// The page's title is its own.
static bool aprischermo(const Edizione &ed)
{
   if (set_gfx_mode(GFX_AUTODETECT, ed.larghezza, ed.altezza, 0, 0) != 0)
      return false;
   preparaintervallo(intervalloweb);
   keyboard_lowlevel_callback = chieditasto;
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
