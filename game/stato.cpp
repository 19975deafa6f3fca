// SPDX-License-Identifier: MIT
#include "stato.h"

#include "edizione.h"

StatoGioco gioco;

// Resets only the play variables: xscroll, moltiplica, the score line and every loaded picture and
// sound keep their values. Ship and enemy start in play (morto and mortocattivo at 1), the enemy
// in its advance phase (yconto 3), the title screen due, and all four cue guards cleared so each
// cue can sound again.
void nuovapartita()
{
   const Edizione &ed = *edizione;
   gioco.tempesplgioc = 0;
   gioco.tempesplcattivo = 0;
   gioco.morto = 1;
   gioco.x = ed.xnave;
   gioco.y = ed.ynave;
   gioco.xcattivo = ed.xpartenza;
   gioco.ycattivo = ed.ypartenza;
   gioco.yconto = 3;
   gioco.xconto = 0;
   gioco.fuoco = 0;
   gioco.xmiss = 0;
   gioco.ymiss = 0;
   gioco.mortocattivo = 1;
   gioco.contapunti = 0;
   gioco.vite = 3;
   gioco.fine = 0;
   gioco.go = 1;
   gioco.suono1 = 0;
   gioco.suono2 = 0;
   gioco.suono3 = 0;
   gioco.suono4 = 0;
}

// Stringizes the field name and fills only the int member pointer, leaving the long one null;
// valorestato picks the member by which pointer is set.
#define INTERO(nome, mini)                                                                         \
   {                                                                                               \
#nome, &StatoGioco::nome, nullptr, mini                                                      \
   }
#define LUNGO(nome)                                                                                \
   {                                                                                               \
#nome, nullptr, &StatoGioco::nome, false                                                     \
   }

// Entries follow the record's field order; the second value marks whether the mini edition also
// has the variable.
const VoceStato vocistato[] = {
    INTERO(x, true),
    INTERO(y, true),
    INTERO(moltiplica, true),
    INTERO(xscroll, true),
    INTERO(xcattivo, true),
    INTERO(ycattivo, true),
    INTERO(xconto, true),
    INTERO(yconto, true),
    INTERO(morto, true),
    INTERO(tempesplgioc, true),
    INTERO(fuoco, true),
    INTERO(xmiss, true),
    INTERO(ymiss, true),
    INTERO(mortocattivo, true),
    INTERO(tempesplcattivo, true),
    LUNGO(contapunti),
    LUNGO(vite),
    INTERO(fine, false),
    INTERO(go, false),
    INTERO(suono1, false),
    INTERO(suono2, false),
    INTERO(suono3, false),
    INTERO(suono4, false),
};
// Derived from the array's size, so adding an entry keeps the count right.
const int numerovocistato = sizeof vocistato / sizeof vocistato[0];

long valorestato(const VoceStato &voce)
{
   // An int field is widened to long, so both kinds come back as one type.
   return voce.intero ? gioco.*voce.intero : gioco.*voce.lungo;
}
