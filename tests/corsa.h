// SPDX-License-Identifier: MIT
// Runs the headless replay as a separate process, the way a developer does.
#pragma once

#include <map>
#include <string>
#include <vector>

struct Corsa {
   int stato;                       // exit status, or -1 if it did not exit normally
   std::vector<std::string> righe;  // standard output, line by line
   std::string errori;              // standard error
   // The frame lines' name=value fields, frame 1 first.
   std::vector<std::map<std::string, std::string>> fotogrammi;
   // One field of frame `n` (counting from 1) as a number.
   long valore(int n, const std::string &nome) const;
};

// The asset folder of an edition in the build tree.
std::string cartellaedizione(const std::string &edizione);

// The folder as the replay under test names it in its messages: the path
// itself, or, for the Windows build under Wine (AEROLLA_CARTELLE=wine in the
// environment), the same path on Wine's Z: drive.
std::string comemostrata(const std::string &cartella);

// Plays `copione` (one line per look at the keys) in folder `cartella`,
// giving the replay `opzioni` after the edition.
Corsa gioca(const std::string &edizione, const std::string &copione, const std::string &cartella,
            const std::string &opzioni = "");
inline Corsa gioca(const std::string &edizione, const std::string &copione)
{
   return gioca(edizione, copione, cartellaedizione(edizione));
}
// The same trace without drawing the pixels, for long games.
inline Corsa giocasenzapixel(const std::string &edizione, const std::string &copione)
{
   return gioca(edizione, copione, cartellaedizione(edizione), "--no-pixels");
}

// A script of `n` lines holding `tasti`.
std::string ripeti(const std::string &tasti, int n);
