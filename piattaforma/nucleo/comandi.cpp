// SPDX-License-Identifier: MIT
#include "comandi.h"

#include <allegro.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>

using orologio = std::chrono::steady_clock;

// How long the volume stays shown after it changed.
static const orologio::duration tempovolume = std::chrono::milliseconds(1500);

// Presses not yet carried out, one count per command: a key's thread adds,
// the game's thread takes them all at its next look.
static std::atomic<int> chiesti[numerocomandi];
static std::atomic<bool> sostachiesta{false};

static bool insosta = false;
static bool muto = false;
static int passo = passivolume;
static orologio::time_point cambiato;  // when the volume last changed
static bool volumecambiato = false;

// Allegro's voices a pause stopped, to start again on resuming.
static const int voci = 256;         // Allegro's virtual voices
static const SAMPLE *fermata[voci];  // the sample each held voice plays

int comandodi(int tasto)
{
   switch (tasto) {
   case KEY_P:
   case KEY_PAUSE:
      return comandososta;
   case KEY_M:
      return comandomuto;
   case KEY_MINUS:
   case KEY_MINUS_PAD:
      return comandomeno;
   case KEY_EQUALS:
   case KEY_PLUS_PAD:
      return comandopiu;
   default:
      return -1;
   }
}

void chiedi(Comando comando)
{
   chiesti[comando]++;
}

void chiedisosta()
{
   sostachiesta = true;
}

void ritirasosta()
{
   sostachiesta = false;
}

void dimenticasosta()
{
   chiesti[comandososta] = 0;
   sostachiesta = false;
}

int passoattuale()
{
   return muto ? 0 : passo;
}

// Allegro's volume now, 0 to 255.
static int livello = 255;
// Each voice's own volume and sample as the sound went to 0: Allegro keeps
// a voice's volume relative to the whole, which a whole of 0 loses.
static int propria[voci];
static const SAMPLE *campione[voci];

// The volume of the whole, and of the tune: the MIDI synthesiser that plays
// it on Allegro's voices (DIGMID) is turned down with them already, so the
// tune keeps its own full volume but for silence, whose lifting makes Allegro
// set the volume of every note that sounds again.
// The sample voice v plays, or holds while paused; null for none.
static const SAMPLE *suonodi(int v)
{
   return fermata[v] ? fermata[v] : voice_check(v);
}

static void impostavolume(int nuovo)
{
   const bool sullevoci = midi_driver && midi_driver->id == MIDI_DIGMID;
   set_volume(nuovo, nuovo == 0 ? 0 : sullevoci ? 255 : nuovo);
}

static void applicavolume()
{
   const int nuovo = passoattuale() * 255 / passivolume;
   if (livello > 0 && nuovo == 0)
      for (int v = 0; v < voci; v++) {
         propria[v] = voice_get_volume(v);
         campione[v] = propria[v] >= 0 ? suonodi(v) : nullptr;
      }
   impostavolume(nuovo);
   if (livello == 0 && nuovo > 0)
      for (int v = 0; v < voci; v++)
         if (campione[v] && suonodi(v) == campione[v])
            voice_set_volume(v, propria[v]);
   livello = nuovo;
   cambiato = orologio::now();
   volumecambiato = true;
}

// The tune stops where it is and every cue that sounds is held.
static void fermasuono()
{
   midi_pause();
   for (int v = 0; v < voci; v++) {
      fermata[v] = voice_get_position(v) >= 0 ? voice_check(v) : nullptr;
      if (fermata[v])
         voice_stop(v);
   }
}

static void riprendisuono()
{
   for (int v = 0; v < voci; v++)
      if (fermata[v])
         voice_start(v);  // a stopped voice is no longer checked as playing
   for (const SAMPLE *&f : fermata)
      f = nullptr;
   midi_resume();
}

static void cambiasosta(bool sosta)
{
   if (sosta == insosta)
      return;
   insosta = sosta;
   if (insosta)
      fermasuono();
   else
      riprendisuono();
}

// An odd count toggles, an even one leaves it as it was.
static bool dispari(Comando comando)
{
   return chiesti[comando].exchange(0) % 2;
}

bool guardacomandi()
{
   bool sosta = insosta;
   if (dispari(comandososta))
      sosta = !sosta;
   if (sostachiesta.exchange(false))
      sosta = true;
   cambiasosta(sosta);
   const bool mutocambiato = dispari(comandomuto);
   const int meno = chiesti[comandomeno].exchange(0), piu = chiesti[comandopiu].exchange(0);
   if (digi_driver->id == DIGI_NONE && midi_driver->id == MIDI_NONE)
      return insosta;  // no sound (the mini edition has none), no volume to turn
   if (mutocambiato || meno || piu) {
      muto = mutocambiato ? !muto : muto;
      if (meno || piu) {
         muto = false;  // a step is heard at once
         passo = std::max(0, std::min(passivolume, passo - meno + piu));
      }
      applicavolume();
   }
   return insosta;
}

// The volume's change is shown a moment, beside PAUSA while paused: "MUTO"
// when it went silent by M, else the step, which names silence too.
const char *scrittasopra()
{
   static char riga[32];
   if (!volumecambiato || orologio::now() - cambiato > tempovolume)
      return insosta ? "PAUSA" : nullptr;
   char volume[16] = "MUTO";
   if (!muto)
      std::snprintf(volume, sizeof volume, "VOLUME %d", passo);
   std::snprintf(riga, sizeof riga, "%s%s", insosta ? "PAUSA - " : "", volume);
   return riga;
}

void azzeracomandi()
{
   for (auto &c : chiesti)
      c = 0;
   sostachiesta = false;
   insosta = false;
   for (const SAMPLE *&f : fermata)
      f = nullptr;
   if (muto || passo != passivolume) {
      muto = false;
      passo = passivolume;
      set_volume(255, 255);
   }
   livello = 255;
   volumecambiato = false;
}
