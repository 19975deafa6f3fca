// SPDX-License-Identifier: MIT
#include "ispezione.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

// Files larger than this are not game assets.
static const long dimensionemassima = 64L << 20;

static uint32_t le16(const uint8_t *p)
{
   return p[0] | p[1] << 8;
}
static uint32_t le32(const uint8_t *p)
{
   return le16(p) | le16(p + 2) << 16;
}
static uint32_t be32(const uint8_t *p)
{
   return uint32_t(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3];
}

static const char *const incompleta = "not a complete Windows BMP picture";
static const char *const compressa =
    "a run-length compressed BMP picture, which the game does not read (save it uncompressed)";
static const char *const versione =
    "a BMP picture with a version 4 or 5 header, which the game does not read (save it as BMP3)";
static const char *const maschere =
    "a BMP picture whose colour masks do not match its depth, which the game does not read";

// Allegro takes the depth of a picture with colour masks from the masks, not
// from the header: they must say what the header says, 5-5-5 or 5-6-5 for 16
// bits and 8-8-8 for 32, or its rows are not the rows the file holds.
static bool mascheregiuste(const std::vector<uint8_t> &d, long bit)
{
   const uint32_t rosso = le32(&d[54]), blu = le32(&d[62]);
   if (bit == 16)
      return blu == 0x1f && (rosso == 0x7c00 || rosso == 0xf800);
   return bit == 32 && blu == 0xff && rosso == 0xff0000;
}

// What keeps the file from being an uncompressed Windows or OS/2 bitmap with
// all its pixels in the file, or a null pointer. Top-down pictures (negative
// height) are read by the game itself (see memoria.cpp).
static const char *difettobmp(const std::vector<uint8_t> &d)
{
   if (d.size() < 26 || d[0] != 'B' || d[1] != 'M')
      return incompleta;
   uint32_t inizio = le32(&d[10]), testata = le32(&d[14]);
   long larghezza, altezza, bit, compressione = 0;
   if (testata == 12) {
      larghezza = le16(&d[18]);
      altezza = le16(&d[20]);
      bit = le16(&d[24]);
   } else {
      // Allegro reads the 40-byte Windows header and the 12-byte OS/2 one only.
      if (testata == 108 || testata == 124)
         return versione;
      if (testata != 40 || d.size() < 54)
         return incompleta;
      larghezza = int32_t(le32(&d[18]));
      altezza = int32_t(le32(&d[22]));
      bit = le16(&d[28]);
      compressione = le32(&d[30]);
   }
   if (altezza < 0)
      altezza = -altezza;
   if (larghezza < 1 || larghezza > 8192 || altezza < 1 || altezza > 8192)
      return incompleta;
   if (bit != 1 && bit != 4 && bit != 8 && bit != 16 && bit != 24 && bit != 32)
      return incompleta;
   // Allegro's run-length decoder writes past the picture on some widths and
   // on damaged runs, so only uncompressed pixels are accepted.
   if (compressione == 1 || compressione == 2)
      return compressa;
   if (compressione != 0 && compressione != 3)
      return incompleta;
   // With masks Allegro reads the pixels right after them, wherever the
   // header says they start.
   if (compressione == 3 && d.size() < 66)
      return incompleta;
   if (compressione == 3 && !mascheregiuste(d, bit))
      return maschere;
   if (compressione == 3 && inizio != 66)
      return incompleta;
   // In 64 bits: where long has 32 (the browser, Windows) the sum could wrap.
   int64_t riga = (larghezza * bit + 31) / 32 * 4;
   bool completa = inizio >= 14 + testata && inizio + riga * altezza <= int64_t(d.size());
   return completa ? nullptr : incompleta;
}

static const char *const wavincompleto = "not a complete PCM WAV sound";

// The sample rates the game plays: Allegro's mixer steps through a sample by
// rate * 256 / its own rate, which stands still below it and overflows its
// pitch arithmetic (rate << 12) from 524288.
static const uint32_t frequenzaminima = 1000, frequenzamassima = 192000;

// The format chunk: 8- or 16-bit PCM, mono or stereo, at a rate the game
// plays. Sets `quadro` to the bytes of one sample frame.
static const char *difettoformato(const uint8_t *c, uint32_t lunghezza, uint32_t &quadro)
{
   if (lunghezza < 16 || le16(c) != 1 || le16(c + 2) < 1 || le16(c + 2) > 2)
      return wavincompleto;
   uint32_t bit = le16(c + 14), frequenza = le32(c + 4);
   if (bit != 8 && bit != 16)
      return wavincompleto;
   if (frequenza < frequenzaminima || frequenza > frequenzamassima)
      return "a WAV sound whose sample rate is outside the 1000 to 192000 a second the game plays";
   quadro = le16(c + 2) * bit / 8;
   return nullptr;
}

// A RIFF WAVE with 8- or 16-bit PCM and all of its sound data in the file,
// or what is wrong with it. Allegro's loader reads chunks to the end of the
// file, each one right after the last (it skips no pad byte), and makes a
// new sample of every data chunk it meets: `dati` is cut where the first
// one ends, so that Allegro reads the chunks checked here and no others.
static const char *difettowav(std::vector<uint8_t> &d)
{
   if (d.size() < 12 || std::memcmp(&d[0], "RIFF", 4) || std::memcmp(&d[8], "WAVE", 4))
      return wavincompleto;
   uint32_t quadro = 0;  // bytes of a sample frame, once the format is read
   for (size_t p = 12; p + 8 <= d.size();) {
      uint32_t lunghezza = le32(&d[p + 4]);
      if (lunghezza > d.size() - p - 8)
         return wavincompleto;
      if (!std::memcmp(&d[p], "data", 4)) {
         if (!quadro || lunghezza == 0)
            return wavincompleto;
         // Allegro would read part of a frame the mixer then plays whole.
         if (lunghezza % quadro)
            return "a WAV sound whose data ends part-way through a sample frame";
         d.resize(p + 8 + lunghezza);
         return nullptr;
      }
      if (lunghezza & 1)
         return "a WAV sound with a chunk of odd length before its data, which Allegro misreads";
      if (!std::memcmp(&d[p], "fmt ", 4))
         if (const char *difetto = difettoformato(&d[p + 8], lunghezza, quadro))
            return difetto;
      p += 8 + lunghezza;
   }
   return wavincompleto;
}

static const char *const midiincompleto = "not a complete standard MIDI file";

// Reads a variable-length number of at most four bytes; false if it runs out.
static bool leggivarlen(const std::vector<uint8_t> &d, size_t &p, size_t fine, uint32_t &n)
{
   n = 0;
   for (int i = 0; i < 4; i++) {
      if (p >= fine)
         return false;
      uint8_t b = d[p++];
      n = n << 7 | (b & 0x7f);
      if (!(b & 0x80))
         return true;
   }
   return false;
}

// What the tracks of a tune add up to, for the player's arithmetic.
struct Misure {
   uint64_t durata = 0;      // ticks of the longest track
   uint32_t attesa = 0;      // the longest wait between two events, in ticks
   uint32_t tempolento = 0;  // the slowest tempo, microseconds a beat
   uint16_t piegati = 0;     // channels whose pitch is ever bent down
   uint16_t bassi = 0;       // channels that ever sound note 0 or 1
};

// What a channel message tells of the synthesiser's range: DIGMID looks a
// note's frequency up in a table from note 0, and a pitch bent down takes a
// note up to two below its own (the drum channel plays every note at one
// pitch).
static void notaepiega(uint8_t stato, uint8_t primo, uint8_t secondo, Misure &m)
{
   const int canale = stato & 0x0f;
   if (canale == 9)
      return;
   if ((stato & 0xf0) == 0xe0 && (primo | secondo << 7) < 0x2000)
      m.piegati |= 1 << canale;
   if ((stato & 0xf0) == 0x90 && secondo > 0 && primo < 2)
      m.bassi |= 1 << canale;
}

// One meta or system event after its status byte: whole, with no status byte
// among its data, a tempo three bytes long. Sets `finita` at the end of the track.
static bool eventodisistema(const std::vector<uint8_t> &d, size_t &p, size_t fine, uint8_t stato,
                            Misure &m, bool &finita)
{
   uint32_t lunghezza;
   uint8_t tipo = stato == 0xff && p < fine ? d[p++] : 0;
   if (!leggivarlen(d, p, fine, lunghezza) || lunghezza > fine - p || (tipo & 0x80))
      return false;
   if (tipo == 0x51) {
      if (lunghezza != 3)
         return false;
      m.tempolento = std::max(m.tempolento, uint32_t(d[p] << 16 | d[p + 1] << 8 | d[p + 2]));
   }
   p += lunghezza;
   finita = stato == 0xff && tipo == 0x2f;
   return true;
}

// One track's events, every one whole and the last of them the end-of-track
// event at the end of the chunk: Allegro's player trusts the events it plays,
// and the scan for the instruments a tune needs reads on to the chunk's end,
// so anything after the end of track is taken for events and can take it past
// the track (or round and round it).
static const char *difettotraccia(const std::vector<uint8_t> &d, size_t p, size_t fine, Misure &m)
{
   uint8_t stato = 0;  // running status
   uint64_t durata = 0;
   while (p < fine) {
      uint32_t tempo;
      if (!leggivarlen(d, p, fine, tempo) || p >= fine)
         return midiincompleto;
      durata += tempo;
      m.attesa = std::max(m.attesa, tempo);
      if (d[p] & 0x80)
         stato = d[p++];
      if (stato == 0xff || stato == 0xf0 || stato == 0xf7) {
         bool finita = false;
         if (!eventodisistema(d, p, fine, stato, m, finita))
            return midiincompleto;
         m.durata = std::max(m.durata, durata);
         if (finita)
            return p == fine ? nullptr
                             : "a MIDI file with bytes after the end of a track, which Allegro "
                               "reads as events";
         stato = 0;  // no running status across meta and system events
      } else if (stato >= 0x80 && stato < 0xf0) {
         int dati = (stato & 0xf0) == 0xc0 || (stato & 0xf0) == 0xd0 ? 1 : 2;
         uint8_t byte[2] = {0, 0};
         for (int i = 0; i < dati; i++)
            if (p >= fine || ((byte[i] = d[p++]) & 0x80))
               return midiincompleto;
         notaepiega(stato, byte[0], byte[1], m);
      } else
         return midiincompleto;
   }
   return midiincompleto;
}

// Allegro's player waits `ticks * speed` in long arithmetic (32 bits on
// Windows and in the browser) with 1193181 units a second; at the slowest
// tempo the tune reaches a wait must stay well inside it.
static bool attesegiuste(const Misure &m, uint32_t divisioni)
{
   const uint64_t iniziale = 1193181 / 2 / divisioni;
   const uint64_t lenta = uint64_t(m.tempolento / 1000) * (1193181 / 1000) / divisioni;
   return uint64_t(m.attesa) * std::max(iniziale, lenta) < (uint64_t(1) << 30);
}

// A standard MIDI file whose tracks are all whole and that lasts a while, or
// what is wrong with it; Allegro plays 32 tracks.
static const char *difettomidi(const std::vector<uint8_t> &d)
{
   if (d.size() < 14 || std::memcmp(&d[0], "MThd", 4) || be32(&d[4]) != 6)
      return midiincompleto;
   uint32_t tipo = d[8] << 8 | d[9], tracce = d[10] << 8 | d[11], divisioni = d[12] << 8 | d[13];
   if (tipo > 1 || tracce < 1 || tracce > 32 || divisioni == 0)
      return midiincompleto;
   Misure misure;
   size_t p = 14;
   for (uint32_t t = 0; t < tracce; t++) {
      if (p + 8 > d.size() || std::memcmp(&d[p], "MTrk", 4))
         return midiincompleto;
      uint32_t lunghezza = be32(&d[p + 4]);
      if (lunghezza > d.size() - p - 8)
         return midiincompleto;
      if (const char *difetto = difettotraccia(d, p + 8, p + 8 + lunghezza, misure))
         return difetto;
      p += 8 + lunghezza;
   }
   // Played looping, a tune that lasts no time ends as soon as it starts, and
   // Allegro's player starts it again inside the same timer tick, for ever.
   if (misure.durata == 0)
      return "a MIDI tune that lasts no time at all, which Allegro would replay for ever";
   if (!attesegiuste(misure, divisioni))
      return "a MIDI tune with a wait too long for Allegro's player";
   if (misure.piegati & misure.bassi)
      return "a MIDI tune that bends its lowest notes below the range of Allegro's synthesiser";
   return nullptr;
}

const char *leggifile(const char *file, Formato formato, std::vector<uint8_t> &dati)
{
   struct stat info;
   if (stat(file, &info) != 0)
      return "no such file";
   if (S_ISDIR(info.st_mode))
      return "it is a folder, not a file";
   if (!S_ISREG(info.st_mode))
      return "it is not a regular file";
   if (info.st_size == 0)
      return "the file is empty";
   if (info.st_size > dimensionemassima)
      return "the file is too large";
   std::FILE *f = std::fopen(file, "rb");
   if (!f)
      return "the file cannot be read";
   dati.resize(info.st_size);
   size_t letti = std::fread(dati.data(), 1, dati.size(), f);
   std::fclose(f);
   if (letti != dati.size())
      return "the file cannot be read";
   return controlladati(formato, dati);
}

const char *controlladati(Formato formato, std::vector<uint8_t> &dati)
{
   if (formato == formatobmp)
      return difettobmp(dati);
   return formato == formatowav ? difettowav(dati) : difettomidi(dati);
}

const char *descriviformato(Formato formato)
{
   switch (formato) {
   case formatobmp:
      return incompleta;
   case formatowav:
      return wavincompleto;
   default:
      return midiincompleto;
   }
}
