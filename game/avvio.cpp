// SPDX-License-Identifier: MIT
#include "avvio.h"

#include <allegro.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include "ispezione.h"
#include "fotogramma.h"
#include "memoria.h"
#include "piattaforma.h"
#include "schermo.h"
#include "stato.h"
#include "suoni.h"

static bool schermofinto = false;  // screen is our own memory bitmap

// The edition's pictures, in the order they are loaded, and the ones start-up
// makes (no file): every bitmap of the game state, for loading and freeing.
struct Immagine {
   const char *file;  // null for the buffer and the backdrop strip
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
    {nullptr, &StatoGioco::buf, false, false},
    {nullptr, &StatoGioco::scrolling, false, false},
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

// The refusal that ended this start, shown to the player once start-up has
// let everything go.
static struct {
   Rifiuto tipo;
   char riga[1536];  // empty while nothing was refused
} rifiuto;

// Why the run cannot start, in one line after the program's name: on
// standard error now, and where the platform can show it once the window is
// closed.
static void rifiuta(Rifiuto tipo, const char *formato, ...)
{
   char *riga = rifiuto.riga;
   int n = std::snprintf(riga, sizeof rifiuto.riga, "%s: ", edizione->nome);
   va_list argomenti;
   va_start(argomenti, formato);
   std::vsnprintf(riga + n, sizeof rifiuto.riga - n, formato, argomenti);
   va_end(argomenti);
   rifiuto.tipo = tipo;
   std::fprintf(stderr, "%s\n", riga);
}

// Says why a file could not be used, naming the folder.
static void lamentafile(const char *file, const char *difetto)
{
   char cartella[1024];
   if (!getcwd(cartella, sizeof cartella))
      std::snprintf(cartella, sizeof cartella, "the working directory");
   rifiuta(rifiuto_file, "cannot load \"%s\" from %s: %s", file, cartella, difetto);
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
      if (i.file && i.serve(ed) && !caricafile(i.file, formatobmp, caricaimmagine, gioco.*i.dove))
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

// Why Allegro could not start: its own words, or the platform's.
static void lamentaavvio()
{
   const char *motivo = allegro_error[0] ? allegro_error : piattaforma->perchenonparte();
   rifiuta(rifiuto_avvio, "cannot start Allegro: %s", motivo ? motivo : "no reason given");
}

static bool avviallegro(ModoAvvio modo)
{
   piattaforma->primadiallegro();
   int riuscito =
       modo == conschermo ? allegro_init() : install_allegro(SYSTEM_NONE, &errno, atexit);
   if (riuscito != 0) {
      lamentaavvio();
      return false;
   }
   if (modo == conschermo && install_keyboard() != 0) {
      rifiuta(rifiuto_tastiera, "cannot use the keyboard: %s", allegro_error);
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
   if (!piattaforma->aprischermo(ed)) {
      rifiuta(rifiuto_schermo, "cannot set the %dx%d graphics mode: %s", ed.larghezza, ed.altezza,
              allegro_error);
      return false;
   }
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
   rifiuto.riga[0] = 0;
   if (modo == conschermo)
      piattaforma = &piattaformadelsistema;
   if (avviaparti(ed, modo))
      return true;
   const Piattaforma *qui = piattaforma;  // chiudi() puts the null one back
   chiudi();
   if (rifiuto.riga[0])
      qui->avvisa(ed, rifiuto.tipo, rifiuto.riga);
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
   for (const Immagine &i : immagini)
      libera(gioco.*i.dove, destroy_bitmap);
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
   azzerapiattaforma();
   azzerasuoni();
}

// The platform's options off the command line; false, said why, if it
// refuses one.
static bool leggiopzioni(const Edizione &ed, int argc, char **argv)
{
   const char *difetto = piattaformadelsistema.opzioni(argc, argv);
   if (!difetto)
      return true;
   edizione = &ed;
   piattaforma = &piattaformadelsistema;
   rifiuta(rifiuto_opzione, "%s", difetto);
   piattaforma->avvisa(ed, rifiuto.tipo, rifiuto.riga);
   statoiniziale();
   return false;
}

int gioca(const Edizione &ed, int argc, char **argv)
{
   if (!leggiopzioni(ed, argc, argv) || !avvia(ed, conschermo))
      return 1;
   while (!finecorsa())
      fotogramma();
   piattaforma->congedo(0);
   chiudi();
   return 0;
}
