// SPDX-License-Identifier: MIT
// A headless table to play on: Allegro without a display, the edition's
// buffer and screen as memory bitmaps, and plain pictures of known colours.
#pragma once

#include <allegro.h>
#include <gtest/gtest.h>

#include <initializer_list>

#include "edizione.h"

// A test that leaves every module of the game as a new run finds it, and
// finds it so.
class Pulito : public ::testing::Test {
 protected:
   void SetUp() override;
   void TearDown() override;
};

class Banco : public Pulito {
 protected:
   // Colours of the fixture pictures, as pixels of a 32-bit screen.
   int rosso, verde, giallo, arancio, azzurro, bianco, magenta;

   // Sets the table up for one edition, the game freshly reset.
   void prepara(const Edizione &ed);
   void TearDown() override;

   // Holds exactly the keys given, all others up.
   static void tieni(std::initializer_list<int> tasti);
   // A picture of one colour.
   static BITMAP *tinta(int larghezza, int altezza, int colore);
   // The pixel of the frame buffer, or of the screen.
   static int punto(int x, int y);
   static int puntoschermo(int x, int y);

 private:
   bool pronto = false;  // Allegro is up and the pictures are made
};
