// SPDX-License-Identifier: MIT
#include "pad.h"

#include <allegro.h>

#include <atomic>
#include <chrono>
#include <cstring>

#include "ascolto.h"
#include "comandi.h"

static_assert(sizeof Controlli::tasto / sizeof(int) == MAX_JOYSTICK_BUTTONS);

// The keys a pad can hold.
static const int tastidelpad[] = {KEY_LEFT, KEY_RIGHT, KEY_UP, KEY_DOWN, KEY_SPACE, KEY_ESC};

// A quarter of an axis's travel (Allegro's positions run from -128 to 127).
static const int zonamorta = 32;

static Stanzapad stanza;
static Controlli controlli[MAX_JOYSTICKS];
static bool presenti[MAX_JOYSTICKS];
static int pad = 0;
static unsigned impronta;  // the room's mark at the last installation
static bool perso;         // a pad went since then
static orologio::time_point prossimosguardo;
static int volte = 0;                      // installations since the start
static std::atomic<bool> allavista{true};  // the window has the keyboard
// Each pad's Start: down at the last look, and whether that press holds SPACE.
static bool avviogiu[MAX_JOYSTICKS], avviospazio[MAX_JOYSTICKS];

// What the pads held is let go first: the pads found next start from
// nothing, and the keyboard's own hold stays.
static void installa()
{
   for (int k : tastidelpad)
      tienidalpad(k, false);
   remove_joystick();
   volte++;
   pad = 0;
   perso = false;
   impronta = stanza.impronta();  // taken first: a change meanwhile is seen next time
   char errore[ALLEGRO_ERROR_SIZE];
   std::memcpy(errore, allegro_error, sizeof errore);
   if (install_joystick(JOY_TYPE_AUTODETECT) != 0 || num_joysticks == 0) {
      remove_joystick();
      std::memcpy(allegro_error, errore, sizeof errore);  // no pad is no fault
      return;
   }
   pad = num_joysticks;
   for (int n = 0; n < pad; n++) {
      controlli[n] = Controlli{};
      stanza.descrivi(n, controlli[n]);
      presenti[n] = true;
      avviogiu[n] = avviospazio[n] = false;
   }
   ascolta();
}

void avviapad(const Stanzapad &s)
{
   stanza = s;
   installa();
   prossimosguardo = orologio::now() + std::chrono::milliseconds(ognisguardo);
}

int installazioni()
{
   return volte;
}

// A look at the clock each time, at the room's mark every `ognisguardo`;
// none before avviapad.
static void riguarda()
{
   const orologio::time_point adesso = orologio::now();
   if (!stanza.impronta || adesso < prossimosguardo)
      return;
   prossimosguardo = adesso + std::chrono::milliseconds(ognisguardo);
   if (perso || stanza.impronta() != impronta)
      installa();
}

void padallavista(bool davanti)
{
   allavista = davanti;
}

int padinuso()
{
   return pad;
}

// Where an axis of pad n stands; 0 for one the pad does not have.
static int posizione(int n, const Asse &a)
{
   return a.levetta < 0 ? 0 : joy[n].stick[a.levetta].axis[a.asse].pos;
}

// Start starts at the title and pauses in play, each by the press it is:
// held from the title into play it goes on holding SPACE.
static void avviodi(int n, bool titolo, char *tenuti)
{
   const int b = controlli[n].avvio;
   const bool giu = b >= 0 && joy[n].button[b].b;
   if (giu && !avviogiu[n] && allavista) {
      avviospazio[n] = titolo;
      if (!titolo)
         chiedi(comandososta);
   }
   avviogiu[n] = giu;
   tenuti[KEY_SPACE] |= giu && avviospazio[n];
}

// Adds the keys pad n holds to `tenuti`.
static void tenutida(int n, bool titolo, char *tenuti)
{
   const Controlli &c = controlli[n];
   for (int i = 0; i < 2; i++) {
      const int x = posizione(n, c.orizzontali[i]), y = posizione(n, c.verticali[i]);
      tenuti[KEY_LEFT] |= x < -zonamorta;
      tenuti[KEY_RIGHT] |= x > zonamorta;
      tenuti[KEY_UP] |= y < -zonamorta;
      tenuti[KEY_DOWN] |= y > zonamorta;
   }
   tenuti[KEY_SPACE] |=
       c.grilletto.levetta >= 0 && posizione(n, c.grilletto) * c.versogrilletto > c.sogliagrilletto;
   for (int b = 0; b < joy[n].num_buttons; b++)
      tenuti[c.tasto[b]] |= joy[n].button[b].b;  // 0, for none, is no key a pad holds
   avviodi(n, titolo, tenuti);
}

// Only a change of what the pads hold touches the key array, so a press on
// the keyboard between two frames is never overwritten.
void leggipad(bool titolo)
{
   riguarda();
   if (!pad)
      return;
   poll_joystick();
   char tenuti[KEY_MAX] = {};
   for (int n = 0; n < pad; n++) {
      const bool ancora = presenti[n] && stanza.presente(n);
      perso |= presenti[n] && !ancora;
      presenti[n] = ancora;
      if (presenti[n])
         tenutida(n, titolo, tenuti);
   }
   for (int k : tastidelpad)
      tienidalpad(k, tenuti[k] && allavista);
}
