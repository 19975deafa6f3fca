// SPDX-License-Identifier: MIT
// Start-up with missing or damaged files: a clear message and status 1.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "corsa.h"
#include "edizione.h"

namespace {

const char *const immagini[] = {"player.bmp",     "fondale.bmp", "nemico.bmp",
                                "esplosione.bmp", "missile.bmp", "presentazione.bmp",
                                "solenuvole.bmp"};

// The files the build made for an edition: every one of them is needed.
std::vector<std::string> filedi(const Edizione &ed)
{
   std::vector<std::string> f;
   for (const auto &voce : std::filesystem::directory_iterator(cartellaedizione(ed.nome)))
      if (voce.is_regular_file())
         f.push_back(voce.path().filename().string());
   std::sort(f.begin(), f.end());
   return f;
}

void shell(const std::string &comando)
{
   ASSERT_EQ(std::system(comando.c_str()), 0) << comando;
}

// A fresh copy of an edition's asset folder to damage.
std::string copia(const Edizione &ed)
{
   char modello[] = "/tmp/aerolla-danni-XXXXXX";
   std::string cartella = mkdtemp(modello);
   shell("cp -r '" + cartellaedizione(ed.nome) + "/.' '" + cartella + "'");
   return cartella;
}

struct Danno {
   const char *nome;
   const char *comando;  // run in the folder on file F
   const char *messaggio;
};
const Danno danni[] = {
    {"missing", "rm F", "no such file"},
    {"empty", ": > F", "the file is empty"},
    {"folder", "rm F && mkdir F", "it is a folder"},
    {"truncated", "truncate -s $(( $(stat -c %s F) / 2 )) F", "not a complete"},
    // one byte short: a picture's last row (our pictures end with their
    // pixels), a sound's samples, a tune's last track
    {"a byte short", "truncate -s -1 F", "not a complete"},
    {"foreign", "head -c 5000 /bin/sh > F", "not a complete"},
    // a picture's pixels said to start 16 bytes short of 4 GiB: the end of
    // its pixels wraps round to inside the file where arithmetic is 32-bit
    {"offset near 4 GiB",
     "printf '\\360\\377\\377\\377' | dd of=F bs=1 seek=10 conv=notrunc 2>/dev/null",
     "not a complete"},
};

TEST(Avvio, EveryDamagedFileIsNamedAndEndsTheRunWithStatus1)
{
   for (int e = 0; e < numeroedizioni; e++)
      for (const std::string &file : filedi(*edizioni[e]))
         for (const Danno &d : danni) {
            const Edizione &ed = *edizioni[e];
            std::string cartella = copia(ed), comando = d.comando;
            for (size_t p; (p = comando.find('F')) != std::string::npos;)
               comando.replace(p, 1, "'" + file + "'");
            shell("cd '" + cartella + "' && " + comando);
            Corsa c = gioca(ed.nome, "E\n", cartella);
            const std::string caso = std::string(ed.nome) + " " + file + " " + d.nome;
            EXPECT_EQ(c.stato, 1) << caso;
            EXPECT_NE(c.errori.find("\"" + file + "\""), std::string::npos) << caso << c.errori;
            EXPECT_NE(c.errori.find(comemostrata(cartella)), std::string::npos) << caso << c.errori;
            EXPECT_NE(c.errori.find(d.messaggio), std::string::npos) << caso << c.errori;
            shell("rm -rf '" + cartella + "'");
         }
}

TEST(Avvio, PicturesOfOtherSizesAreClippedNotRefused)
{
   for (const char *taglia : {"7x5", "1500x1000"}) {
      std::string cartella = copia(edizionepiena);
      for (const char *file : immagini)
         shell("cd '" + cartella + "' && convert -size " + taglia + " xc:'#3080ff' BMP3:" + file);
      Corsa c = gioca("aerolla", "-\nS\n" + ripeti("RDS", 400), cartella);
      EXPECT_EQ(c.stato, 0) << taglia << c.errori;
      EXPECT_EQ(c.fotogrammi.size(), 401u) << taglia;
      shell("rm -rf '" + cartella + "'");
   }
}

// Pictures saved at 16 colours (4 bits a pixel) and at 2 (1 bit), as a
// paint program saves them: Allegro reads them, so the game starts and plays.
TEST(Avvio, PicturesOfSixteenOrTwoColoursArePlayed)
{
   std::string cartella = copia(edizionepiena);
   shell("cd '" + cartella + "' && convert player.bmp -colors 16 -type Palette BMP3:player.bmp" +
         " && convert nemico.bmp -colors 2 -type Palette BMP3:nemico.bmp");
   Corsa c = gioca("aerolla", "-\nS\n" + ripeti("RDS", 100), cartella);
   EXPECT_EQ(c.stato, 0) << c.errori;
   EXPECT_EQ(c.fotogrammi.size(), 101u);
   shell("rm -rf '" + cartella + "'");
}

// Allegro's run-length decoder writes past the picture it fills (on widths
// that are not a multiple of 4, and on damaged runs): such pictures are
// refused before it sees them.
TEST(Avvio, ARunLengthPictureIsRefusedBeforeAllegroReadsIt)
{
   std::string cartella = copia(edizionemini);
   shell("cd '" + cartella + "' && convert player.bmp -colors 200 -type Palette -compress RLE " +
         "BMP3:player.bmp");
   Corsa c = gioca("aerolla-mini", "-\nE\n", cartella);
   EXPECT_EQ(c.stato, 1);
   EXPECT_NE(c.errori.find("\"player.bmp\""), std::string::npos) << c.errori;
   EXPECT_NE(c.errori.find("run-length compressed"), std::string::npos) << c.errori;
   shell("rm -rf '" + cartella + "'");
}

// Allegro plays the tune's events as they come, so a damaged event would
// only show once the music runs: every track must be whole up to its end.
TEST(Avvio, ATuneWithADamagedEventIsRefusedAtStartUp)
{
   const char *danni[] = {
       // the last track loses its end-of-track event
       "printf '\\220\\100\\100' | dd of=musicagioco.mid bs=1 conv=notrunc "
       "seek=$(( $(stat -c %s musicagioco.mid) - 3 ))",
       // an undefined status byte right after the first delta time
       "printf '\\365' | dd of=musicagioco.mid bs=1 conv=notrunc seek=23",
       // a tempo event two bytes long: the player reads three
       "perl -0777 -pi -e 's/\\xff\\x51\\x03/\\xff\\x51\\x02/' musicagioco.mid",
   };
   for (const char *danno : danni) {
      std::string cartella = copia(edizionepiena);
      shell("cd '" + cartella + "' && " + danno + " 2>/dev/null");
      Corsa c = gioca("aerolla", "E\n", cartella);
      EXPECT_EQ(c.stato, 1) << danno;
      EXPECT_NE(c.errori.find("\"musicagioco.mid\""), std::string::npos) << c.errori;
      shell("rm -rf '" + cartella + "'");
   }
}

TEST(Avvio, AFolderWithoutAssetsNamesTheFirstFile)
{
   char modello[] = "/tmp/aerolla-vuota-XXXXXX";
   std::string cartella = mkdtemp(modello);
   Corsa c = gioca("aerolla", "E\n", cartella);
   EXPECT_EQ(c.stato, 1);
   EXPECT_EQ(c.errori, "aerolla: cannot load \"fuoco.wav\" from " + comemostrata(cartella) +
                           ": no such file\n");
   shell("rm -rf '" + cartella + "'");
}

// The tune's instruments, looked up in the index as Allegro's synthesiser
// reads it: programs counted from 1, then the drum kit by note inside its
// multipatch block. Read TiMidity's way, the same patches came out one
// program off, with drums in place of the bass and the lead.
TEST(Avvio, TheInstrumentIndexGivesTheTuneItsOwnSounds)
{
   std::ifstream f(cartellaedizione("aerolla") + "/strumenti/default.cfg");
   std::map<int, std::string> toni, percussioni;
   bool batteria = false;
   for (std::string riga; std::getline(f, riga);) {
      std::istringstream parole(riga);
      std::string numero, file;
      if (!(parole >> numero >> file) ||
          numero.find_first_not_of("0123456789") != std::string::npos)
         batteria = batteria && numero != "end_multipatch";
      else if (file == "begin_multipatch")
         batteria = true;
      else
         (batteria ? percussioni : toni)[std::stoi(numero)] = file;
   }
   const struct {
      std::map<int, std::string> *gruppo;
      int numero;
      const char *patch;
   } attesi[] = {
       {&toni, 38 + 1, "Tone_000/038_Synth_Bass_1.pat"},
       {&toni, 80 + 1, "Tone_000/080_Square_Wave.pat"},
       {&percussioni, 36, "Drum_000/036_Kick_2.pat"},
       {&percussioni, 38, "Drum_000/038_Snare_1.pat"},
       {&percussioni, 42, "Drum_000/042_Hi-Hat_Closed.pat"},
       {&percussioni, 46, "Drum_000/046_Hi-Hat_Open.pat"},
       {&percussioni, 49, "Drum_000/049_Cymbal_Crash_1.pat"},
   };
   for (const auto &a : attesi) {
      const std::string &file = (*a.gruppo)[a.numero];
      EXPECT_EQ(
          file.substr(file.size() > std::strlen(a.patch) ? file.size() - std::strlen(a.patch) : 0),
          a.patch)
          << a.numero;
   }
}

}  // namespace
