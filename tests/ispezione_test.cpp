// SPDX-License-Identifier: MIT
// Damaged files that look whole to a quick look but that Allegro's loaders,
// mixer or MIDI player would misread: each refused with what is wrong with
// it, or read as the file means it. Every fixture is made here, a few bytes.
#include <gtest/gtest.h>

#include <allegro.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

#include "avvio.h"
#include "banco.h"
#include "ispezione.h"
#include "corsa.h"
#include "edizione.h"
#include "memoria.h"

namespace {

using namespace std::string_literals;

std::string le(uint32_t v, int n)
{
   std::string s;
   for (int i = 0; i < n; i++)
      s += char(v >> 8 * i);
   return s;
}
std::string be(uint32_t v, int n)
{
   std::string s;
   for (int i = n - 1; i >= 0; i--)
      s += char(v >> 8 * i);
   return s;
}
std::string pezzo(const std::string &nome, const std::string &corpo)
{
   return nome + le(corpo.size(), 4) + corpo;
}

// A RIFF WAVE file of the chunks given.
std::string wav(const std::string &pezzi)
{
   return "RIFF" + le(4 + pezzi.size(), 4) + "WAVE" + pezzi;
}
std::string formato(int canali, uint32_t frequenza, int bit)
{
   return pezzo("fmt ", le(1, 2) + le(canali, 2) + le(frequenza, 4) +
                            le(frequenza * canali * bit / 8, 4) + le(canali * bit / 8, 2) +
                            le(bit, 2));
}
std::string campioni(int n)
{
   return pezzo("data", std::string(n, '\x40'));
}

// A standard MIDI file of the tracks given, 96 ticks a beat.
std::string midi(std::initializer_list<std::string> tracce)
{
   std::string s = "MThd" + be(6, 4) + be(1, 2) + be(tracce.size(), 2) + be(96, 2);
   for (const std::string &t : tracce)
      s += "MTrk" + be(t.size(), 4) + t;
   return s;
}
const std::string fine = "\x00\xff\x2f\x00"s;
const std::string nota = "\x00\x90\x40\x40\x60\x80\x40\x40"s;  // a beat of one note
const std::string battuta = "\x60\xff\x2f\x00"s;               // a beat, then the end

// A Windows BMP of w x h pixels of `bit` bits, `righe` bottom row first
// (top row first with `dallalto`), with the extra header bytes given.
std::string bmp(int w, int h, int bit, const std::string &righe, uint32_t compressione = 0,
                const std::string &dopo = "")
{
   const uint32_t inizio = 54 + dopo.size();
   return "BM" + le(inizio + righe.size(), 4) + le(0, 4) + le(inizio, 4) + le(40, 4) + le(w, 4) +
          le(uint32_t(h), 4) + le(1, 2) + le(bit, 2) + le(compressione, 4) + le(righe.size(), 4) +
          std::string(16, '\0') + dopo + righe;
}

// Checks `contenuto` as a file of `formato`: the message, or null, and the
// bytes start-up would hand on.
const char *controlla(const std::string &contenuto, Formato formato, std::vector<uint8_t> &dati)
{
   char nome[] = "/tmp/aerolla-guasto-XXXXXX";
   const int f = mkstemp(nome);
   EXPECT_EQ(write(f, contenuto.data(), contenuto.size()), ssize_t(contenuto.size()));
   close(f);
   const char *difetto = leggifile(nome, formato, dati);
   unlink(nome);
   return difetto;
}

class Ispezione : public Pulito {
 protected:
   void SetUp() override
   {
      Pulito::SetUp();
      ASSERT_EQ(install_allegro(SYSTEM_NONE, &errno, atexit), 0);
      set_color_depth(32);
      coloricomeschermo();
   }
   void TearDown() override
   {
      allegro_exit();
      Pulito::TearDown();
   }
};

struct Caso {
   const char *nome;
   std::string file;
   const char *messaggio;  // null: the file is played
};

// Checks the case's file against what it expects; true if the file is to be
// read on.
bool controllacaso(const Caso &c, Formato f, std::vector<uint8_t> &dati)
{
   const char *difetto = controlla(c.file, f, dati);
   if (c.messaggio)
      EXPECT_TRUE(difetto && std::string(difetto).find(c.messaggio) != std::string::npos)
          << c.nome << ": " << (difetto ? difetto : "accepted");
   else
      EXPECT_EQ(difetto, nullptr) << c.nome << ": " << difetto;
   return !difetto && !c.messaggio;
}

// The loader reads every chunk to the end of the file, with no pad bytes,
// and makes a sample of each data chunk; the mixer plays whole frames at
// rate << 12.
TEST_F(Ispezione, WavSoundsAreTheirFirstDataChunkInWholeFramesAtARateTheMixerPlays)
{
   const std::string mono16 = formato(1, 22050, 16);
   const struct {
      Caso caso;
      int fotogrammi = 0, bit = 0, stereo = 0;
   } casi[] = {
       {{"a second data chunk of 4 GiB less 16", wav(mono16 + campioni(8) + "data" + le(-16, 4)),
         nullptr},
        4,
        16,
        0},
       {{"a second, empty data chunk", wav(mono16 + campioni(8) + pezzo("data", "")), nullptr},
        4,
        16,
        0},
       {{"a data chunk header cut short at the end", wav(mono16 + campioni(8) + "data\xff"s),
         nullptr},
        4,
        16,
        0},
       {{"tags after the data", wav(mono16 + campioni(8) + pezzo("LIST", "INFOxx")), nullptr},
        4,
        16,
        0},
       {{"8-bit stereo", wav(formato(2, 8000, 8) + campioni(6)), nullptr}, 3, 8, 1},
       {{"an odd 8-bit mono data chunk, its pad byte last",
         wav(formato(1, 11025, 8) + campioni(5) + std::string(1, '\0')), nullptr},
        5,
        8,
        0},
       {{"the slowest rate", wav(formato(1, 1000, 8) + campioni(2)), nullptr}, 2, 8, 0},
       {{"the fastest rate", wav(formato(2, 192000, 16) + campioni(8)), nullptr}, 2, 16, 1},
       {{"16-bit mono, one byte", wav(mono16 + campioni(1)), "part-way through a sample frame"}},
       {{"16-bit stereo, two bytes", wav(formato(2, 22050, 16) + campioni(2)), "part-way"}},
       {{"16-bit stereo, six bytes", wav(formato(2, 22050, 16) + campioni(6)), "part-way"}},
       {{"8-bit stereo, one byte", wav(formato(2, 22050, 8) + campioni(1)), "part-way"}},
       {{"524288 a second", wav(formato(1, 524288, 16) + campioni(8)), "sample rate is outside"}},
       {{"192001 a second", wav(formato(1, 192001, 16) + campioni(8)), "sample rate"}},
       {{"999 a second", wav(formato(1, 999, 16) + campioni(8)), "sample rate"}},
       {{"an odd chunk and its pad before the data",
         wav(mono16 + pezzo("LIST", "abc") + std::string(1, '\0') + campioni(8)), "odd length"}},
       {{"an empty data chunk", wav(mono16 + campioni(0)), "not a complete PCM WAV"}},
       {{"data before the format", wav(campioni(8) + mono16), "not a complete PCM WAV"}},
   };
   for (const auto &c : casi) {
      std::vector<uint8_t> dati;
      if (!controllacaso(c.caso, formatowav, dati))
         continue;
      SAMPLE *s = suonodamemoria(dati);
      ASSERT_NE(s, nullptr) << c.caso.nome;
      EXPECT_EQ(s->len, unsigned(c.fotogrammi)) << c.caso.nome;
      EXPECT_EQ(s->bits, c.bit) << c.caso.nome;
      EXPECT_EQ(s->stereo != 0, c.stereo != 0) << c.caso.nome;
      destroy_sample(s);
   }
}

// The player plays a looping tune from its start again as soon as it ends,
// inside the same timer tick; the scan for instruments reads each track
// chunk to its end, its first wait as an event.
TEST_F(Ispezione, TunesLastAWhileEndAtTheirEndOfTrackAndAreScannedFromTheirFirstWait)
{
   const std::string silenzio = "\x00\xff\x03\x00"s;  // an empty track name
   const Caso casi[] = {
       {"a tune of no length", midi({silenzio + fine}), "lasts no time"},
       {"two tracks of no length", midi({silenzio + fine, fine}), "lasts no time"},
       {"one track of a beat beside one of none", midi({fine, nota + fine}), nullptr},
       {"a wait just before the end of track", midi({"\x60\xff\x2f\x00"s}), nullptr},
       {"a system event of negative length after the end of track",
        midi({nota + fine + "\x00\xf0\xff\xff\xff\xff\x0f"s}), "bytes after the end of a track"},
       {"a program change after the end of track", midi({nota + fine + "\x00\xc0\x05"s}),
        "bytes after the end"},
       {"one byte after the end of track", midi({nota + fine + "\0"s}), "bytes after the end"},
       {"a wait of 2^28 ticks", midi({"\xff\xff\xff\x7f"s + nota.substr(1) + fine}),
        "wait too long"},
       {"a wait of 24 minutes at the slowest tempo",
        midi({"\x00\xff\x51\x03\xff\xff\xff\xc0\x00"s + nota.substr(1) + fine}), "wait too long"},
       {"a wait of 10 minutes", midi({"\x87\x84\x00"s + nota.substr(1) + fine}), nullptr},
       {"note 0 under a pitch bent down", midi({"\x00\xe0\x00\x3f\x00\x90\x00\x40"s + battuta}),
        "below the range"},
       {"the bend on another channel", midi({"\x00\xe1\x00\x3f\x00\x90\x01\x40"s + battuta}),
        nullptr},
       {"the bend up", midi({"\x00\xe0\x00\x40\x00\x90\x01\x40\x10\x80\x01\x00"s + battuta}),
        nullptr},
       {"note 1 bent in another track",
        midi({"\x00\xe2\x7f\x3f"s + battuta, "\x00\x92\x01\x01"s + battuta}), "below the range"},
       {"drums", midi({"\x00\xe9\x00\x00\x00\x99\x00\x40\x10\x89\x00\x00"s + battuta}), nullptr},
   };
   for (const Caso &c : casi) {
      std::vector<uint8_t> dati;
      controllacaso(c, formatomidi, dati);
   }
}

// A first wait of 128 ticks or more is two bytes, the first with its top
// bit set: such a track starts with an empty event at time 0 instead, its
// own events and waits following unchanged, and a track that starts with a
// short wait is left as it is.
TEST_F(Ispezione, ATuneThatStartsWithALongWaitIsScannedFromAWait)
{
   const std::string lunga = "\x83\x60"s + nota.substr(1) + fine;  // five beats' wait first
   std::vector<uint8_t> dati;
   ASSERT_EQ(controlla(midi({lunga, nota + fine}), formatomidi, dati), nullptr);
   MIDI *m = musicadamemoria(dati);
   ASSERT_NE(m, nullptr);
   auto traccia = [m](int i) {
      return std::string(reinterpret_cast<char *>(m->track[i].data), m->track[i].len);
   };
   EXPECT_EQ(traccia(0), "\x00\xff\x01\x00"s + lunga);
   EXPECT_EQ(traccia(1), nota + fine);
   EXPECT_EQ(m->track[2].data, nullptr);
   destroy_midi(m);
}

// Allegro reads a picture's depth from its colour masks, and a Windows
// header's height as unsigned where long has 64 bits.
TEST_F(Ispezione, PicturesWithMasksOrStoredTopDownAreReadRightOrRefused)
{
   const std::string rosso24 = std::string("\0\0\xff", 3), blu24 = std::string("\xff\0\0", 3);
   const std::string riga24r = rosso24 + rosso24 + std::string(2, '\0');
   const std::string riga24b = blu24 + blu24 + std::string(2, '\0');
   const std::string m555 = le(0x7c00, 4) + le(0x3e0, 4) + le(0x1f, 4);
   const std::string m888 = le(0xff0000, 4) + le(0xff00, 4) + le(0xff, 4);
   const std::string rosso16 = le(0x7c00, 2), blu16 = le(0x1f, 2);
   const std::string tavolozza = std::string("\0\0\xff\0\xff\0\0\0", 8) + std::string(1016, '\0');
   const struct {
      Caso caso;
      bool sopraerosso = false;  // the top row red, the bottom one blue (else the other way)
   } casi[] = {
       {{"24-bit, bottom-up", bmp(2, 2, 24, riga24b + riga24r), nullptr}, true},
       {{"24-bit, top-down", bmp(2, -2, 24, riga24r + riga24b), nullptr}, true},
       {{"8-bit, top-down", bmp(2, -2, 8, std::string("\0\0\0\0\1\1\0\0", 8), 0, tavolozza),
         nullptr},
        true},
       {{"16 colours (4-bit), bottom-up",
         bmp(2, 2, 4, "\x11\0\0\0\0\0\0\0"s, 0, tavolozza.substr(0, 16 * 4)), nullptr},
        true},
       {{"16 colours (4-bit), 9 wide, top-down",
         bmp(9, -2, 4, std::string(8, '\0') + std::string(5, '\x11') + std::string(3, '\0'), 0,
             tavolozza.substr(0, 16 * 4)),
         nullptr},
        true},
       {{"2 colours (1-bit), bottom-up",
         bmp(2, 2, 1, "\xc0\0\0\0\0\0\0\0"s, 0, tavolozza.substr(0, 2 * 4)), nullptr},
        true},
       {{"16-bit 5-5-5 with masks, top-down",
         bmp(2, -2, 16, rosso16 + rosso16 + blu16 + blu16, 3, m555), nullptr},
        true},
       {{"32-bit with masks", bmp(1, 2, 32, le(0xff, 4) + le(0xff0000, 4), 3, m888), nullptr},
        true},
       {{"24-bit header, 16-bit masks", bmp(2, 2, 24, riga24b + riga24r, 3, m555),
         "colour masks do not match"}},
       {{"8-bit header, 32-bit masks", bmp(2, 2, 8, std::string(8, '\0'), 3, m888),
         "colour masks"}},
       {{"16-bit header, 32-bit masks", bmp(2, 2, 16, std::string(8, '\0'), 3, m888),
         "colour masks"}},
       {{"masks cut off", bmp(2, 2, 16, "", 3, "").substr(0, 60), "not a complete"}},
       {{"a version 5 header",
         [&] {
            std::string s = bmp(2, 2, 24, riga24b + riga24r);
            s[14] = 124;
            return s;
         }(),
         "version 4 or 5 header"}},
       {{"top-down and run-length compressed",
         bmp(2, -2, 8, std::string("\2\0\0\0\2\1\0\1", 8), 1, tavolozza), "run-length"}},
   };
   for (const auto &c : casi) {
      std::vector<uint8_t> dati;
      if (!controllacaso(c.caso, formatobmp, dati))
         continue;
      PALETTE colori;
      BITMAP *b = immaginedamemoria(dati, colori);
      ASSERT_NE(b, nullptr) << c.caso.nome;
      EXPECT_EQ(bitmap_color_depth(b), 32) << c.caso.nome;
      const int sopra = getpixel(b, 0, 0), sotto = getpixel(b, 0, b->h - 1);
      EXPECT_EQ(sopra, c.sopraerosso ? makecol(255, 0, 0) : makecol(0, 0, 255)) << c.caso.nome;
      EXPECT_EQ(sotto, c.sopraerosso ? makecol(0, 0, 255) : makecol(255, 0, 0)) << c.caso.nome;
      destroy_bitmap(b);
   }
   // An OS/2 picture has colours where a Windows header has its depth: here
   // colour 0's red and colour 1's blue read "24, 0". It is 8-bit all the same.
   const std::string os2 = "BM" + le(26 + 768 + 8, 4) + le(0, 4) + le(26 + 768, 4) + le(12, 4) +
                           le(2, 2) + le(2, 2) + le(1, 2) + le(8, 2) + "\0\0\x18\0\0\0"s +
                           std::string(762, '\0') + "\1\1\0\0\0\0\0\0"s;
   std::vector<uint8_t> dati;
   ASSERT_EQ(controlla(os2, formatobmp, dati), nullptr);
   ASSERT_EQ(dati[28], 24);
   PALETTE colori;
   BITMAP *b = immaginedamemoria(dati, colori);
   ASSERT_NE(b, nullptr);
   EXPECT_EQ(bitmap_color_depth(b), 32);
   destroy_bitmap(b);
}

// An OS/2 BMP of w x h pixels of `bit` bits, `righe` bottom row first.
std::string os2(int w, int h, int bit, const std::string &righe)
{
   return "BM" + le(26 + righe.size(), 4) + le(0, 4) + le(26, 4) + le(12, 4) + le(w, 2) + le(h, 2) +
          le(1, 2) + le(bit, 2) + righe;
}

// A picture has rows and columns, its whole header, and, with colour masks,
// its pixels right after the masks, which is where Allegro reads them
// whatever the header says.
TEST_F(Ispezione, PicturesWithoutPixelsOrWithPixelsAwayFromTheirMasksAreRefused)
{
   const std::string m888 = le(0xff0000, 4) + le(0xff00, 4) + le(0xff, 4);
   const std::string rosso = le(0xff0000, 4), rosso24 = "\0\0\xff\0"s;
   const Caso casi[] = {
       {"no rows", bmp(1, 0, 32, ""), "not a complete"},
       {"no columns", bmp(0, 1, 32, rosso), "not a complete"},
       {"OS/2, no rows", os2(1, 0, 24, ""), "not a complete"},
       {"OS/2, no columns", os2(0, 1, 24, rosso24), "not a complete"},
       {"OS/2, its header a byte short", os2(1, 1, 24, rosso24).substr(0, 25), "not a complete"},
       {"OS/2, whole", os2(1, 1, 24, rosso24), nullptr},
       {"pixels 4 bytes after the masks", bmp(1, 1, 32, rosso, 3, m888 + le(0xff, 4)),
        "not a complete"},
       {"pixels right after the masks", bmp(1, 1, 32, rosso, 3, m888), nullptr},
   };
   for (const Caso &c : casi) {
      std::vector<uint8_t> dati;
      if (!controllacaso(c, formatobmp, dati))
         continue;
      PALETTE colori;
      BITMAP *b = immaginedamemoria(dati, colori);
      ASSERT_NE(b, nullptr) << c.nome;
      EXPECT_EQ(getpixel(b, 0, 0), makecol(255, 0, 0)) << c.nome;
      destroy_bitmap(b);
   }
}

// The real start-up with such a file in an edition's folder: one line that
// names it and says what is wrong, and status 1.
TEST(IspezioneAllAvvio, EachClassEndsTheRunWithItsLineAndStatus1)
{
   const struct {
      const char *file;
      std::string contenuto;
      const char *messaggio;
   } casi[] = {
       {"vitameno.wav", wav(formato(2, 22050, 16) + campioni(2)),
        "part-way through a sample frame"},
       {"fuoco.wav", wav(formato(1, 600000, 16) + campioni(8)), "sample rate is outside"},
       {"musicagioco.mid", midi({fine}), "lasts no time"},
       {"musicagioco.mid", midi({nota + fine + "\x00\xf0\xff\xff\xff\xff\x0f"s}),
        "bytes after the end of a track"},
       {"player.bmp", bmp(2, 2, 24, std::string(16, '\0'), 3, std::string(12, '\0')),
        "colour masks"},
   };
   for (const auto &c : casi) {
      char modello[] = "/tmp/aerolla-guasti-XXXXXX";
      const std::string cartella = mkdtemp(modello);
      ASSERT_EQ(std::system(("cp -r '" + cartellaedizione("aerolla") + "/.' " + cartella).c_str()),
                0);
      std::FILE *f = std::fopen((cartella + "/" + c.file).c_str(), "wb");
      std::fwrite(c.contenuto.data(), 1, c.contenuto.size(), f);
      std::fclose(f);
      Corsa r = gioca("aerolla", "-\nE\n", cartella);
      EXPECT_EQ(r.stato, 1) << c.messaggio;
      const std::string prima =
          "aerolla: cannot load \"" + std::string(c.file) + "\" from " + comemostrata(cartella);
      EXPECT_EQ(r.errori.rfind(prima + ": ", 0), 0u) << r.errori;
      EXPECT_NE(r.errori.find(c.messaggio), std::string::npos) << r.errori;
      EXPECT_EQ(std::count(r.errori.begin(), r.errori.end(), '\n'), 1) << r.errori;
      std::system(("rm -rf '" + cartella + "'").c_str());
   }
}

}  // namespace
