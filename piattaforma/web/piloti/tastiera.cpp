// SPDX-License-Identifier: MIT
// Keys by their place on the keyboard (KeyboardEvent.code), so the arrows
// and SPACE are the same keys whatever the layout. The keys we know are kept
// from the page: the arrows and SPACE must not scroll it.
#include "web.h"

#include <emscripten/html5.h>

#include <cstring>

static const struct {
   const char *codice;
   int tasto;
} nomi[] = {
    {"ArrowLeft", KEY_LEFT},    {"ArrowRight", KEY_RIGHT},     {"ArrowUp", KEY_UP},
    {"ArrowDown", KEY_DOWN},    {"Space", KEY_SPACE},          {"Escape", KEY_ESC},
    {"Enter", KEY_ENTER},       {"Backspace", KEY_BACKSPACE},  {"ShiftLeft", KEY_LSHIFT},
    {"ShiftRight", KEY_RSHIFT}, {"ControlLeft", KEY_LCONTROL}, {"ControlRight", KEY_RCONTROL},
    {"AltLeft", KEY_ALT},       {"AltRight", KEY_ALTGR},
};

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

// One callback for both directions; held keys repeat nothing in the game.
static EM_BOOL evento(int tipo, const EmscriptenKeyboardEvent *e, void *)
{
   const int tasto = tastodi(e->code);
   if (!tasto)
      return EM_FALSE;
   if (tipo == EMSCRIPTEN_EVENT_KEYUP)
      _handle_key_release(tasto);
   else if (!e->repeat)
      _handle_key_press(e->key[0] && !e->key[1] ? e->key[0] : 0, tasto);
   return EM_TRUE;
}

// Listens on the whole window: the page keeps the canvas focused anyway.
static int avvia()
{
   const char *finestra = EMSCRIPTEN_EVENT_TARGET_WINDOW;
   emscripten_set_keydown_callback(finestra, nullptr, EM_TRUE, evento);
   emscripten_set_keyup_callback(finestra, nullptr, EM_TRUE, evento);
   return 0;
}

// Stops listening, so the page's own keys work again after the game.
static void chiudi()
{
   const char *finestra = EMSCRIPTEN_EVENT_TARGET_WINDOW;
   emscripten_set_keydown_callback(finestra, nullptr, EM_TRUE, nullptr);
   emscripten_set_keyup_callback(finestra, nullptr, EM_TRUE, nullptr);
}

// Allegro keeps key[] itself from the presses and releases we hand it.
static KEYBOARD_DRIVER tastiera()
{
   KEYBOARD_DRIVER d = driverweb<KEYBOARD_DRIVER>(KEYBOARD_WEB, "DOM keys");
   d.init = avvia;
   d.exit = chiudi;
   return d;
}

extern "C" {
KEYBOARD_DRIVER keyboard_web = tastiera();
}
