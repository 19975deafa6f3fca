// SPDX-License-Identifier: MIT
#include "comandi.h"

#include <allegro.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>

#include "piattaforma.h"

// How long the volume stays shown after it changed.
static const orologio::duration tempovolume = std::chrono::milliseconds(1500);

// Presses not yet carried out, one count per command: a key's thread adds,
// the game's thread takes them all at its next look.
static std::atomic<int> chiesti[numerocomandi];
static std::atomic<bool> sostachiesta{false};

static bool insosta = false;
static bool muto = false;
static int tacca = tacchevolume;
static orologio::time_point cambiato;  // when the volume last changed
static bool volumecambiato = false;

// Allegro's voices a pause stopped, to start again on resuming.
static const int voci = 256;         // Allegro's virtual voices
static const SAMPLE *fermata[voci];  // the sample each held voice plays

int comandodi(int tasto)
{
   static const int tasti[][2] = {{KEY_P, comandososta},        {KEY_PAUSE, comandososta},
                                  {KEY_M, comandomuto},         {KEY_MINUS, comandomeno},
                                  {KEY_MINUS_PAD, comandomeno}, {KEY_EQUALS, comandopiu},
                                  {KEY_PLUS_PAD, comandopiu}};
   for (const auto &t : tasti)
      if (t[0] == tasto)
         return t[1];
   return -1;
}

void chiedi(Comando comando)
{
   chiesti[comando]++;
}

void chieditasto(int tasto)
{
   if (comandodi(tasto) >= 0)
      chiedi(Comando(comandodi(tasto)));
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

int taccaattuale()
{
   return muto ? 0 : tacca;
}

// Allegro's volume now, 0 to 255.
static int livello = 255;
// Each voice's own volume and sample as the sound went to 0: Allegro keeps
// a voice's volume relative to the whole, which a whole of 0 loses.
static int propria[voci];
static const SAMPLE *campione[voci];

// The sample voice v plays, or holds while paused; null for none.
static const SAMPLE *suonodi(int v)
{
   return fermata[v] ? fermata[v] : voice_check(v);
}

// The volume of the whole, and of the tune: the MIDI synthesiser that plays
// it on Allegro's voices (DIGMID) is turned down with them already, so the
// tune keeps its own full volume but for silence, whose lifting makes Allegro
// set the volume of every note that sounds again.
static void impostavolume(int nuovo)
{
   const bool sullevoci = midi_driver && midi_driver->id == MIDI_DIGMID;
   set_volume(nuovo, nuovo == 0 ? 0 : sullevoci ? 255 : nuovo);
}

static void applicavolume()
{
   const int nuovo = taccaattuale() * 255 / tacchevolume;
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
         muto = false;  // a notch is heard at once
         tacca = std::max(0, std::min(tacchevolume, tacca - meno + piu));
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
      std::snprintf(volume, sizeof volume, "VOLUME %d", tacca);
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
   if (muto || tacca != tacchevolume) {
      muto = false;
      tacca = tacchevolume;
      set_volume(255, 255);
   }
   livello = 255;
   volumecambiato = false;
}

static Stanzaintervallo stanza;
static orologio::duration durata;  // the frames' period
static orologio::time_point prossimo;

void preparaintervallo(const Stanzaintervallo &s)
{
   stanza = s;
   durata = std::chrono::duration_cast<orologio::duration>(std::chrono::seconds(1)) / frequenza;
   prossimo = orologio::now();
}

orologio::duration periodo()
{
   return durata;
}

orologio::time_point battito(orologio::time_point ora, orologio::time_point &atteso,
                             orologio::duration periodo)
{
   if (ora - atteso > periodo || atteso - ora > periodo)
      atteso = ora;  // after the title or a pause, or far behind: start a new beat
   const orologio::time_point momento = atteso;
   atteso += periodo;
   return momento;
}

orologio::time_point dovuto()
{
   return battito(orologio::now(), prossimo, durata);
}

// The picture is kept as the pause starts, put on the new screen after each
// switch, and shown again every few rests for a desktop that does not keep
// a window's picture while it is in the background (Wine's).
bool sosta()
{
   if (!guardacomandi())
      return false;
   if (stanza.ferma)
      stanza.ferma();
   std::string scritta = scrittasopra();  // shown again as soon as it changes
   stanza.mostra(scritta.c_str());
   int riposi = 0;
   do {
      stanza.riposa();
      stanza.guarda(false);  // a tap while paused is not kept for play
      const bool cambiata = stanza.cambia && stanza.cambia();
      if (cambiata && stanza.rimetti)
         stanza.rimetti();
      if (cambiata || ++riposi % stanza.riposi == 0 || scritta != scrittasopra()) {
         scritta = scrittasopra();
         stanza.mostra(scritta.c_str());
      }
   } while (guardacomandi() && !finecorsa());
   if (stanza.rimetti)
      stanza.rimetti();
   return true;
}

bool sostando()
{
   return insosta;
}

// Play begins after the title, or with the run's first frame: a pause asked
// for before (the window losing the keyboard as it opens, before the first
// picture) is forgotten there, as the title forgets it.
static bool titolo = true;

bool intitolo()
{
   return titolo;
}

// The frame the game composed last is shown and a switch between window and
// full screen made before the sleep, the keys looked at after it; then the
// commands are carried out, and a pause stands on the frame last shown.
// After it the frame is shown again without the line and the beat starts
// anew, as after the title; after ESC the game's next frame ends the run.
void attendifotogramma()
{
   if (titolo)
      dimenticasosta();
   titolo = false;
   do {
      stanza.mostra(scrittasopra());
      if (stanza.cambia)
         stanza.cambia();
      stanza.dormi();
      stanza.guarda(false);
   } while (sosta() && !finecorsa());  // ESC ends a pause, and the run in the next frame
}

// The commands of one look at the title: a pause asked for is forgotten.
static void senzasosta()
{
   dimenticasosta();
   guardacomandi();
}

// The line over the title, "" for none.
static std::string sopra()
{
   const char *scritta = scrittasopra();
   return scritta ? scritta : "";
}

// The title is shown again every few rests, and at once after a switch or
// when its line changed.
bool guardatasti()
{
   titolo = true;
   senzasosta();
   const std::string scritta = sopra();
   stanza.mostra(scrittasopra());
   for (int i = 0; i < stanza.riposi && !key[KEY_SPACE] && !finechiesta(); i++) {
      stanza.riposa();
      stanza.guarda(true);
      senzasosta();
      if ((stanza.cambia && stanza.cambia()) || sopra() != scritta)
         break;
   }
   return !finechiesta();
}
