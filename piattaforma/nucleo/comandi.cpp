// SPDX-License-Identifier: MIT
#include "comandi.h"

#include <allegro.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>

#include "edizione.h"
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

void chiedi(Comando comando)
{
   chiesti[comando]++;
}

void chieditasto(int tasto)
{
   static const int tasti[][2] = {{KEY_P, comandososta},        {KEY_PAUSE, comandososta},
                                  {KEY_M, comandomuto},         {KEY_MINUS, comandomeno},
                                  {KEY_MINUS_PAD, comandomeno}, {KEY_EQUALS, comandopiu},
                                  {KEY_PLUS_PAD, comandopiu}};
   for (const auto &t : tasti)
      if (t[0] == tasto)
         chiedi(Comando(t[1]));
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
static void applicavolume()
{
   const int nuovo = taccaattuale() * 255 / tacchevolume;
   const bool sullevoci = midi_driver && midi_driver->id == MIDI_DIGMID;
   if (livello > 0 && nuovo == 0)
      for (int v = 0; v < voci; v++) {
         propria[v] = voice_get_volume(v);
         campione[v] = propria[v] >= 0 ? suonodi(v) : nullptr;
      }
   set_volume(nuovo, nuovo == 0 ? 0 : sullevoci ? 255 : nuovo);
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
   for (int v = 0; v < voci; v++) {
      if (fermata[v])
         voice_start(v);  // a stopped voice is no longer checked as playing
      fermata[v] = nullptr;
   }
   midi_resume();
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
   if (sosta != insosta) {
      insosta = sosta;
      insosta ? fermasuono() : riprendisuono();
   }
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
   static std::string riga;
   if (!volumecambiato || orologio::now() - cambiato > tempovolume)
      return insosta ? "PAUSA" : nullptr;
   riga = (insosta ? "PAUSA - " : "") + (muto ? "MUTO" : "VOLUME " + std::to_string(tacca));
   return riga.c_str();
}

void azzeracomandi()
{
   for (auto &c : chiesti)
      c = 0;
   sostachiesta = false;
   insosta = false;
   std::fill(fermata, fermata + voci, nullptr);
   if (muto || tacca != tacchevolume) {
      muto = false;
      tacca = tacchevolume;
      set_volume(255, 255);
   }
   livello = 255;
   volumecambiato = false;
}

static Stanzaintervallo stanza;
static orologio::time_point prossimo;

void preparaintervallo(const Stanzaintervallo &s)
{
   stanza = s;
   prossimo = orologio::now();
}

orologio::duration periodo()
{
   return std::chrono::duration_cast<orologio::duration>(std::chrono::seconds(1)) / frequenza;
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
   return battito(orologio::now(), prossimo, periodo());
}

// The box is made aside and put in one blit: the text stretched straight
// onto Allegro's DirectDraw window never reached the window under Wine.
void scrivisopra(BITMAP *a, int x, int y, int w, int h, const char *testo)
{
   const int lw = text_length(font, testo), lh = text_height(font);
   const int k = std::max(1, std::min(std::max(2, h / 120), w * 4 / 5 / lw));
   const int margine = 2 * k, bw = lw * k + 2 * margine, bh = lh * k + 2 * margine;
   const int profondita = bitmap_color_depth(a);
   BITMAP *riga = create_bitmap_ex(profondita, lw, lh);
   BITMAP *scatola = create_bitmap_ex(profondita, bw, bh);
   clear_to_color(riga, bitmap_mask_color(riga));
   textout_ex(riga, font, testo, 0, 0, makecol_depth(profondita, 255, 255, 255), -1);
   clear_to_color(scatola, makecol_depth(profondita, 16, 16, 40));
   masked_stretch_blit(riga, scatola, 0, 0, lw, lh, margine, margine, lw * k, lh * k);
   blit(scatola, a, 0, 0, x + (w - bw) / 2, y + h / 4 - bh / 2, bw, bh);
   destroy_bitmap(scatola);
   destroy_bitmap(riga);
}

static void mostra(const char *scritta)
{
   stanza.mostra(scritta, scrivisopra);
}

// The picture is kept as the pause starts, put on the new screen after each
// switch and back on the game's screen at the end, and shown again every few
// rests for a desktop that does not keep a window's picture while it is in
// the background (Wine's).
bool sosta()
{
   if (!guardacomandi())
      return false;
   const int w = edizione->larghezza, h = edizione->altezza;
   BITMAP *fermo = create_bitmap_ex(bitmap_color_depth(screen), w, h);
   blit(screen, fermo, 0, 0, 0, 0, w, h);
   std::string scritta = scrittasopra();  // shown again as soon as it changes
   mostra(scritta.c_str());
   int riposi = 0;
   do {
      stanza.riposa();
      stanza.guarda(false);  // a tap while paused is not kept for play
      const bool cambiata = stanza.cambia && stanza.cambia();
      if (cambiata)
         blit(fermo, screen, 0, 0, 0, 0, w, h);
      if (cambiata || ++riposi % stanza.riposi == 0 || scritta != scrittasopra()) {
         scritta = scrittasopra();
         mostra(scritta.c_str());
      }
   } while (guardacomandi() && !finecorsa());
   blit(fermo, screen, 0, 0, 0, 0, w, h);
   destroy_bitmap(fermo);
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
      mostra(scrittasopra());
      if (stanza.cambia)
         stanza.cambia();
      stanza.dormi();
      stanza.guarda(false);
   } while (sosta() && !finecorsa());  // ESC ends a pause, and the run in the next frame
}

// The commands of one look at the title, a pause asked for forgotten; the
// line over the title then, "" for none.
static std::string senzasosta()
{
   dimenticasosta();
   guardacomandi();
   const char *scritta = scrittasopra();
   return scritta ? scritta : "";
}

// The title is shown again every few rests, and at once after a switch or
// when its line changed.
bool guardatasti()
{
   titolo = true;
   const std::string scritta = senzasosta();
   mostra(scrittasopra());
   for (int i = 0; i < stanza.riposi && !key[KEY_SPACE] && !finechiesta(); i++) {
      stanza.riposa();
      stanza.guarda(true);
      const std::string ora = senzasosta();
      if ((stanza.cambia && stanza.cambia()) || ora != scritta)
         break;
   }
   return !finechiesta();
}
