// SPDX-License-Identifier: MIT
// Taps: a key that went down and up between two looks at the keyboard
// counts as down for the next look, so the game sees it for one frame (the
// title sees SPACE). A key held across a look goes up when it goes up.
//
// A look is the moment the room hands the game its keys: the end of the
// frame's wait, each look of the title's. The room tells the taps each
// edge of the keyboard's own keys and each look, and keeps Allegro's key
// array down while `trattiene` says so. Nothing here locks: a room whose
// keys come on another thread than its looks calls in under a lock of its
// own.
#pragma once

#include <allegro.h>

class Battute {
 public:
   // Key k went down (a repeat of a key held is no edge).
   void giu(int k) { stato[k] = premuto; }

   // Key k went up: true when no look has seen it since it went down; it is
   // then kept down until a look has seen it.
   bool su(int k)
   {
      if (stato[k] != premuto)
         return false;
      stato[k] = trattenuto;
      return true;
   }

   // True while key k, already up, is kept down for a look.
   bool trattiene(int k) const { return stato[k] == trattenuto || stato[k] == mostrato; }

   // A look: what went down has now been seen, a key kept down is seen
   // once, and one seen at the look before is let go now: lascia(k) is
   // called for it.
   template <typename Lascia> void guarda(Lascia lascia)
   {
      for (int k = 0; k < KEY_MAX; k++) {
         if (stato[k] == trattenuto)
            stato[k] = mostrato;
         else if (stato[k] != libero) {
            const bool andato = stato[k] == mostrato;
            stato[k] = libero;
            if (andato)
               lascia(k);
         }
      }
   }

   // Nothing pending: a new start.
   void azzera()
   {
      for (auto &s : stato)
         s = libero;
   }

 private:
   // libero: nothing pending; premuto: down, no look since; trattenuto: up
   // before a look saw it, kept down; mostrato: kept down and seen by one
   // look, let go at the next.
   enum Stato : unsigned char { libero, premuto, trattenuto, mostrato };
   Stato stato[KEY_MAX] = {};
};
