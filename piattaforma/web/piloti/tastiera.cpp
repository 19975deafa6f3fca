// SPDX-License-Identifier: MIT
// Keys by their place on the keyboard (KeyboardEvent.code), so the arrows
// and SPACE are the same keys whatever the layout. The keys we know are kept
// from the page: the arrows and SPACE must not scroll it.
//
// Every source of keys goes through one state here: the keyboard, the page's
// touch controls and whatever the page adds (Module.tieni from JavaScript).
// A key is down while any source holds it, so lifting a finger does not
// release an arrow the keyboard still holds. When the page loses the focus,
// is hidden or is left, every key is let go: the releases happen where the
// page cannot hear them, and a key left down would fly the ship on by itself.
//
// The page's events come while the game sleeps, and a key can go down and up
// before the game wakes (a quick tap, a remote desktop's keys): the taps
// (battute.h) keep such a key down until the game's next look has seen it.
#include "tastiera.h"

#include "battute.h"
#include "web.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdint>
#include <cstring>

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

static const int fontetastiera = 0;  // the page numbers its own sources from 1
static uint32_t tenuto[KEY_MAX];     // for each key, a bit per source that holds it
static Battute battute;              // keys tapped since the game's last look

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

// A key went down: the title's wait, if it is waiting, wakes at once.
// clang-format off
EM_JS(void, tastogiu, (), {
   if (Module['tastopremuto'])
      Module['tastopremuto']();
});
// clang-format on

// Source `fonte` holds (giu) or lets go of `tasto`; Allegro hears of it only
// when the first source holds it or the last lets it go, and of a tap the
// game has not yet looked at only once it has.
static void tieni(int tasto, int fonte, bool giu, int ascii)
{
   const uint32_t prima = tenuto[tasto], bit = uint32_t(1) << fonte;
   tenuto[tasto] = giu ? prima | bit : prima & ~bit;
   if (!prima && tenuto[tasto]) {
      _handle_key_press(ascii, tasto);
      battute.giu(tasto);
      tastogiu();
   } else if (prima && !tenuto[tasto] && !battute.su(tasto)) {
      _handle_key_release(tasto);
   }
}

void guardatastiera()
{
   battute.guarda([](int tasto) {
      if (!tenuto[tasto])
         _handle_key_release(tasto);
   });
}

// Holds or lets go of the key with DOM code `codice` for source `fonte`
// (1 to 31); unknown codes do nothing. The page's Module.tieni calls it.
extern "C" EMSCRIPTEN_KEEPALIVE void tienitasto(const char *codice, int fonte, int giu)
{
   const int tasto = tastodi(codice);
   if (tasto && fonte > fontetastiera && fonte < 32)
      tieni(tasto, fonte, giu, 0);
}

// Lets go of every key every source holds, and of every tap kept.
extern "C" EMSCRIPTEN_KEEPALIVE void lasciatasti()
{
   for (int tasto = 0; tasto < KEY_MAX; tasto++)
      if (tenuto[tasto] || battute.trattiene(tasto)) {
         tenuto[tasto] = 0;
         _handle_key_release(tasto);
      }
   battute.azzera();
}

// Ctrl or Cmd with minus or plus zooms the page: the browser's, not the
// volume's.
static bool zoom(int tasto)
{
   return tasto == KEY_MINUS || tasto == KEY_EQUALS || tasto == KEY_MINUS_PAD ||
          tasto == KEY_PLUS_PAD;
}

// One callback for both directions. A repeat holds what is held already,
// or holds again a key let go when the page lost the focus.
static EM_BOOL evento(int tipo, const EmscriptenKeyboardEvent *e, void *)
{
   const int tasto = tastodi(e->code);
   if (!tasto || (zoom(tasto) && (e->ctrlKey || e->metaKey)))
      return EM_FALSE;
   const int ascii = e->key[0] && !e->key[1] ? e->key[0] : 0;
   tieni(tasto, fontetastiera, tipo != EMSCRIPTEN_EVENT_KEYUP, ascii);
   return EM_TRUE;
}

// The page's way in, and the times to let go of everything: the window
// loses the focus (another window or tab in front), the page is hidden
// (another tab, a phone's home screen) or left.
//
// The page calls in while the game sleeps in its frame wait. ccall would
// take such a call for one that sleeps too: it keeps the runtime alive until
// the game's own sleep ends, and of many such calls only the last is ever
// let go, so the program could no longer end. The call goes straight in.
// clang-format off
EM_JS(void, ascoltapagina, (), {
   Module['tieni'] = function(codice, fonte, giu) {
      var pila = stackSave(), lunghezza = (codice.length << 2) + 1;
      var testo = stackAlloc(lunghezza);
      stringToUTF8(codice, testo, lunghezza);
      _tienitasto(testo, fonte, giu ? 1 : 0);
      stackRestore(pila);
   };
   Module['fonti'] = {tastiera : 0, tocco : 1, pad : 2};  // pads from 2 on
   var lascia = function() { _lasciatasti(); };
   var nascosta = function() {
      if (document.hidden)
         _lasciatasti();
   };
   Module['lasciatutto'] = {lascia : lascia, nascosta : nascosta};
   window.addEventListener('blur', lascia);
   window.addEventListener('pagehide', lascia);
   document.addEventListener('visibilitychange', nascosta);
});
// clang-format on

// clang-format off
EM_JS(void, nonascoltare, (), {
   var l = Module['lasciatutto'];
   window.removeEventListener('blur', l.lascia);
   window.removeEventListener('pagehide', l.lascia);
   document.removeEventListener('visibilitychange', l.nascosta);
   Module['tieni'] = function() {};
});
// clang-format on

// Listens on the whole window: the page keeps the canvas focused anyway.
static int avvia()
{
   const char *finestra = EMSCRIPTEN_EVENT_TARGET_WINDOW;
   std::memset(tenuto, 0, sizeof tenuto);
   battute.azzera();
   emscripten_set_keydown_callback(finestra, nullptr, EM_TRUE, evento);
   emscripten_set_keyup_callback(finestra, nullptr, EM_TRUE, evento);
   ascoltapagina();
   return 0;
}

// Stops listening, so the page's own keys work again after the game.
static void chiudi()
{
   const char *finestra = EMSCRIPTEN_EVENT_TARGET_WINDOW;
   emscripten_set_keydown_callback(finestra, nullptr, EM_TRUE, nullptr);
   emscripten_set_keyup_callback(finestra, nullptr, EM_TRUE, nullptr);
   nonascoltare();
}

// Allegro keeps key[] itself from the presses and releases we hand it.
static KEYBOARD_DRIVER tastiera()
{
   KEYBOARD_DRIVER d = pilota<KEYBOARD_DRIVER>(KEYBOARD_WEB, "DOM keys");
   d.init = avvia;
   d.exit = chiudi;
   return d;
}

extern "C" {
KEYBOARD_DRIVER keyboard_web = tastiera();
}
