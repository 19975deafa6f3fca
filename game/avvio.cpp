// SPDX-License-Identifier: MIT
#include "avvio.h"

#include <allegro.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <sys/stat.h>
#include <unistd.h>

#include "attesa.h"
#include "controlli.h"
#include "fotogramma.h"
#include "memoria.h"
#include "piattaforma.h"
#include "schermo.h"
#include "scrivania.h"
#include "stato.h"
#include "suoni.h"

static bool schermofinto = false;  // screen is our own memory bitmap

// The edition's pictures, in the order they are loaded.
struct Immagine {
   const char *file;
   BITMAP *StatoGioco::*dove;
   bool titolo, cielo;  // only with a title screen, only with a sky
   bool serve(const Edizione &ed) const;
};

bool Immagine::serve(const Edizione &ed) const
{
   return (!titolo || ed.partita) && (!cielo || ed.fondale == fondale_cielo);
}

static const Immagine immagini[] = {
    {"player.bmp", &StatoGioco::sprite, false, false},
    {"fondale.bmp", &StatoGioco::sfondo, false, false},
    {"nemico.bmp", &StatoGioco::cattivo, false, false},
    {"esplosione.bmp", &StatoGioco::playeresplode, false, false},
    {"missile.bmp", &StatoGioco::miss, false, false},
    {"presentazione.bmp", &StatoGioco::immagine, true, false},
    {"solenuvole.bmp", &StatoGioco::solenuvole, false, true},
};

static const struct {
   const char *file;
   SAMPLE *StatoGioco::*dove;
} campioni[] = {
    {"fuoco.wav", &StatoGioco::suono},
    {"gameover.wav", &StatoGioco::gameov},
    {"vitameno.wav", &StatoGioco::vitameno},
    {"nemicomorto.wav", &StatoGioco::nemicomorto},
};

static const char *const filemusica = "musicagioco.mid";

// Says on standard error why a file could not be used, naming the folder.
static void lamentafile(const char *file, const char *difetto)
{
   char cartella[1024];
   if (!getcwd(cartella, sizeof cartella))
      std::snprintf(cartella, sizeof cartella, "the working directory");
   std::fprintf(stderr, "%s: cannot load \"%s\" from %s: %s\n", edizione->nome, file, cartella,
                difetto);
}

// Reads and checks one file, then loads its bytes with `carica`; false, said
// why, if unusable.
template <typename T>
static bool caricafile(const char *file, Formato formato,
                       T *(*carica)(const std::vector<uint8_t> &), T *&dove)
{
   std::vector<uint8_t> dati;
   const char *difetto = leggifile(file, formato, dati);
   if (!difetto) {
      dove = carica(dati);
      if (!dove)
         difetto = descriviformato(formato);
   }
   if (difetto)
      lamentafile(file, difetto);
   return !difetto;
}

static BITMAP *caricaimmagine(const std::vector<uint8_t> &dati)
{
   return immaginedamemoria(dati, gioco.colori);
}

static bool caricasuoni()
{
   for (const auto &c : campioni)
      if (!caricafile(c.file, formatowav, suonodamemoria, gioco.*c.dove))
         return false;
   return caricafile(filemusica, formatomidi, musicadamemoria, gioco.music);
}

static bool caricaimmagini(const Edizione &ed)
{
   for (const Immagine &i : immagini)
      if (i.serve(ed) && !caricafile(i.file, formatobmp, caricaimmagine, gioco.*i.dove))
         return false;
   return true;
}

// Allegro's colour layout before a graphics mode is not a display's (red and
// blue swapped).
void coloricomeschermo()
{
   _rgb_r_shift_32 = 16;
   _rgb_g_shift_32 = 8;
   _rgb_b_shift_32 = 0;
   _rgb_a_shift_32 = 24;
}

// Why Allegro could not start: its own words, or what is missing.
static void lamentaavvio()
{
   const char *schermo = std::getenv("DISPLAY");
   if (allegro_error[0])
      std::fprintf(stderr, "%s: cannot start Allegro: %s\n", edizione->nome, allegro_error);
   else if (schermo && schermo[0])
      std::fprintf(stderr, "%s: cannot start Allegro: cannot open the display \"%s\"\n",
                   edizione->nome, schermo);
   else
      std::fprintf(stderr, "%s: cannot start Allegro: no display (DISPLAY is not set)\n",
                   edizione->nome);
}

static bool avviallegro(ModoAvvio modo)
{
   if (modo == conschermo)
      alleggerisciavvio();
   int riuscito =
       modo == conschermo ? allegro_init() : install_allegro(SYSTEM_NONE, &errno, atexit);
   if (riuscito != 0) {
      lamentaavvio();
      return false;
   }
   if (modo == conschermo && install_keyboard() != 0) {
      std::fprintf(stderr, "%s: cannot use the keyboard: %s\n", edizione->nome, allegro_error);
      return false;
   }
   set_color_depth(32);
   set_palette(gioco.colori);
   return true;
}

static bool aprischermo(const Edizione &ed, ModoAvvio modo)
{
   if (modo == senzaschermo) {
      coloricomeschermo();
      screen = create_bitmap(ed.larghezza, ed.altezza);
      clear_bitmap(screen);
      schermofinto = true;
      return true;
   }
   if (set_gfx_mode(GFX_AUTODETECT, ed.larghezza, ed.altezza, 0, 0) != 0) {
      std::fprintf(stderr, "%s: cannot set the %dx%d graphics mode: %s\n", ed.nome, ed.larghezza,
                   ed.altezza, allegro_error);
      return false;
   }
   set_window_title(ed.nome);
   attesa = attesareale();
   return true;
}

static bool avviaparti(const Edizione &ed, ModoAvvio modo)
{
   if (!avviallegro(modo))
      return false;
   if (ed.suoni) {
      if (modo == conschermo)
         avviasuoni();
      if (!caricasuoni())
         return false;
   }
   if (!aprischermo(ed, modo))
      return false;
   gioco.buf = create_bitmap(ed.larghezza, ed.altezza);
   clear_bitmap(gioco.buf);
   if (!caricaimmagini(ed))
      return false;
   costruiscistriscia();
   nuovapartita();
   if (ed.suoni)
      avviamusica();
   return true;
}

bool avvia(const Edizione &ed, ModoAvvio modo)
{
   statoiniziale();
   edizione = &ed;
   if (avviaparti(ed, modo))
      return true;
   chiudi();
   return false;
}

template <typename T> static void libera(T *&risorsa, void (*distruggi)(T *))
{
   if (risorsa)
      distruggi(risorsa);
   risorsa = nullptr;
}

void chiudi()
{
   for (BITMAP *StatoGioco::*b :
        {&StatoGioco::buf, &StatoGioco::sprite, &StatoGioco::sfondo, &StatoGioco::cattivo,
         &StatoGioco::scrolling, &StatoGioco::playeresplode, &StatoGioco::miss,
         &StatoGioco::immagine, &StatoGioco::solenuvole})
      libera(gioco.*b, destroy_bitmap);
   libera(gioco.strato, destroy_rle_sprite);
   libera(gioco.music, destroy_midi);
   for (const auto &c : campioni)
      libera(gioco.*c.dove, destroy_sample);
   if (schermofinto)
      libera(screen, destroy_bitmap);
   allegro_exit();
   statoiniziale();
}

void statoiniziale()
{
   gioco = StatoGioco{};
   edizione = &edizionepiena;
   schermofinto = false;
   azzeraattesa();
   azzerasuoni();
}

int gioca(const Edizione &ed)
{
   if (!avvia(ed, conschermo))
      return 1;
   while (!finecorsa())
      fotogramma();
   chiudi();
   return 0;
}
