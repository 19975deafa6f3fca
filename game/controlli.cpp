// SPDX-License-Identifier: MIT
#include "controlli.h"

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

// What keeps the file from being an uncompressed Windows or OS/2 bitmap with
// all its pixels in the file, or a null pointer.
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
      if (testata < 40 || d.size() < 54)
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
   // In 64 bits: where long has 32 (the browser, Windows) the sum could wrap.
   int64_t riga = (larghezza * bit + 31) / 32 * 4;
   bool completa = inizio >= 14 + testata && inizio + riga * altezza <= int64_t(d.size());
   return completa ? nullptr : incompleta;
}

// A RIFF WAVE with 8- or 16-bit PCM and all of its sound data in the file.
static bool wavvalido(const std::vector<uint8_t> &d)
{
   if (d.size() < 12 || std::memcmp(&d[0], "RIFF", 4) || std::memcmp(&d[8], "WAVE", 4))
      return false;
   bool formato = false;
   for (size_t p = 12; p + 8 <= d.size();) {
      uint32_t lunghezza = le32(&d[p + 4]);
      if (lunghezza > d.size() - p - 8)
         return false;
      const uint8_t *c = &d[p + 8];
      if (!std::memcmp(&d[p], "fmt ", 4)) {
         if (lunghezza < 16 || le16(c) != 1 || le16(c + 2) < 1 || le16(c + 2) > 2)
            return false;
         uint32_t bit = le16(c + 14);
         formato = (bit == 8 || bit == 16) && le32(c + 4) > 0;
         if (!formato)
            return false;
      } else if (!std::memcmp(&d[p], "data", 4))
         return formato && lunghezza > 0;
      p += 8 + lunghezza + (lunghezza & 1);
   }
   return false;
}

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

// One track's events, every one whole and ending with the end-of-track
// event. Allegro's player trusts the events it plays, so a damaged one would
// take it past the track while the tune is playing.
static bool tracciavalida(const std::vector<uint8_t> &d, size_t p, size_t fine)
{
   uint8_t stato = 0;  // running status
   while (p < fine) {
      uint32_t tempo, lunghezza;
      if (!leggivarlen(d, p, fine, tempo) || p >= fine)
         return false;
      if (d[p] & 0x80)
         stato = d[p++];
      if (stato == 0xff || stato == 0xf0 || stato == 0xf7) {
         uint8_t tipo = stato == 0xff && p < fine ? d[p++] : 0;
         if (!leggivarlen(d, p, fine, lunghezza) || lunghezza > fine - p || (tipo & 0x80))
            return false;
         if (tipo == 0x51 && lunghezza != 3)
            return false;
         p += lunghezza;
         if (stato == 0xff && tipo == 0x2f)
            return true;
         stato = 0;  // no running status across meta and system events
      } else if (stato >= 0x80 && stato < 0xf0) {
         int dati = (stato & 0xf0) == 0xc0 || (stato & 0xf0) == 0xd0 ? 1 : 2;
         for (int i = 0; i < dati; i++)
            if (p >= fine || (d[p++] & 0x80))
               return false;
      } else
         return false;
   }
   return false;
}

// A standard MIDI file whose tracks are all whole; Allegro plays 32.
static bool midivalido(const std::vector<uint8_t> &d)
{
   if (d.size() < 14 || std::memcmp(&d[0], "MThd", 4) || be32(&d[4]) != 6)
      return false;
   uint32_t tipo = d[8] << 8 | d[9], tracce = d[10] << 8 | d[11];
   if (tipo > 1 || tracce < 1 || tracce > 32 || (d[12] << 8 | d[13]) == 0)
      return false;
   size_t p = 14;
   for (uint32_t t = 0; t < tracce; t++) {
      if (p + 8 > d.size() || std::memcmp(&d[p], "MTrk", 4))
         return false;
      uint32_t lunghezza = be32(&d[p + 4]);
      if (lunghezza > d.size() - p - 8 || !tracciavalida(d, p + 8, p + 8 + lunghezza))
         return false;
      p += 8 + lunghezza;
   }
   return true;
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
   if (formato == formatobmp)
      return difettobmp(dati);
   bool valido = formato == formatowav ? wavvalido(dati) : midivalido(dati);
   return valido ? nullptr : descriviformato(formato);
}

const char *descriviformato(Formato formato)
{
   switch (formato) {
   case formatobmp:
      return incompleta;
   case formatowav:
      return "not a complete PCM WAV sound";
   default:
      return "not a complete standard MIDI file";
   }
}
