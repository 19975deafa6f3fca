// SPDX-License-Identifier: MIT
#include "memoria.h"

#include <cstring>

// Allegro reads a file through a table of functions; these read the bytes
// start-up has in memory already, instead of the disk once more.
struct Lettura {
   const uint8_t *inizio, *pos, *fine;
};

static Lettura &lettura(void *dati)
{
   return *static_cast<Lettura *>(dati);
}
static int chiudi(void *dati)
{
   delete &lettura(dati);
   return 0;
}
static int byte(void *dati)
{
   Lettura &l = lettura(dati);
   return l.pos < l.fine ? *l.pos++ : EOF;
}
static int rimetti(int c, void *dati)
{
   Lettura &l = lettura(dati);
   if (l.pos == l.inizio)
      return EOF;
   l.pos--;
   return c;
}
// A damaged length read by a loader can be negative: nothing is read then.
static long blocco(void *dove, long n, void *dati)
{
   Lettura &l = lettura(dati);
   n = n < 0 ? 0 : n < l.fine - l.pos ? n : long(l.fine - l.pos);
   std::memcpy(dove, l.pos, n);
   l.pos += n;
   return n;
}
static int salta(void *dati, int n)
{
   Lettura &l = lettura(dati);
   const bool oltre = n < 0 || n > l.fine - l.pos;
   l.pos = oltre ? l.fine : l.pos + n;
   return oltre ? -1 : 0;
}
static int finito(void *dati)
{
   return lettura(dati).pos >= lettura(dati).fine;
}
static int nonscrive(int, void *)
{
   return EOF;
}
static long nonscriveblocco(const void *, long, void *)
{
   return 0;
}
static int nessunerrore(void *)
{
   return 0;
}
static PACKFILE_VTABLE inmemoria = {chiudi,          byte,  rimetti, blocco,      nonscrive,
                                    nonscriveblocco, salta, finito,  nessunerrore};

// Opens the bytes as a file, loads it with `carica` and closes it.
template <typename T>
static T *carica(const std::vector<uint8_t> &dati, T *(*caricatore)(PACKFILE *))
{
   PACKFILE *f = pack_fopen_vtable(
       &inmemoria, new Lettura{dati.data(), dati.data(), dati.data() + dati.size()});
   if (!f)
      return nullptr;
   T *letto = caricatore(f);
   pack_fclose(f);
   return letto;
}

// One row of 24-bit pixels in 32-bit colours. Where both depths lay out
// red, green and blue alike (as on an X display) the bytes are only widened.
static void riga32(const uint8_t *da, uint32_t *a, int w)
{
   const bool uguali = _rgb_r_shift_24 == _rgb_r_shift_32 && _rgb_g_shift_24 == _rgb_g_shift_32 &&
                       _rgb_b_shift_24 == _rgb_b_shift_32;
   for (int x = 0; x < w; x++, da += 3) {
      const int c = da[0] | da[1] << 8 | da[2] << 16;
      a[x] = uguali ? uint32_t(c) : uint32_t(makecol32(getr24(c), getg24(c), getb24(c)));
   }
}

// A 24-bit picture in 32-bit colours: the same pixels Allegro's own
// conversion gives, in a tight loop rather than its general one, which
// took a fifth of the loading time of a full-screen picture.
static BITMAP *a32bit(BITMAP *origine)
{
   BITMAP *copia = create_bitmap_ex(32, origine->w, origine->h);
   for (int y = 0; copia && y < origine->h; y++)
      riga32(origine->line[y], reinterpret_cast<uint32_t *>(copia->line[y]), origine->w);
   destroy_bitmap(origine);
   return copia;
}

static RGB *colori24;  // the palette for the load in progress

static BITMAP *caricabmp(PACKFILE *f)
{
   return load_bmp_pf(f, colori24);
}

// Turns a picture upside down, row by row.
static BITMAP *capovolta(BITMAP *b)
{
   std::vector<uint8_t> riga(b->w * ((bitmap_color_depth(b) + 7) / 8));
   for (int y = 0; y < b->h / 2; y++) {
      std::memcpy(riga.data(), b->line[y], riga.size());
      std::memcpy(b->line[y], b->line[b->h - 1 - y], riga.size());
      std::memcpy(b->line[b->h - 1 - y], riga.data(), riga.size());
   }
   return b;
}

// A picture from the bytes as they are: 24-bit pixels widened in our loop.
// Only a Windows header has its depth at byte 28 (an OS/2 one has colours or
// pixels there, which loaded unconverted would stay 8-bit).
static BITMAP *immagine(const std::vector<uint8_t> &dati)
{
   const bool ventiquattro = dati.size() > 29 && dati[14] == 40 && dati[28] == 24 && dati[29] == 0;
   if (!ventiquattro || get_color_depth() != 32)
      return carica(dati, caricabmp);
   set_color_conversion(COLORCONV_NONE);
   BITMAP *letta = carica(dati, caricabmp);
   set_color_conversion(COLORCONV_TOTAL);
   return letta && bitmap_color_depth(letta) == 24 ? a32bit(letta) : letta;
}

BITMAP *immaginedamemoria(const std::vector<uint8_t> &dati, RGB *colori)
{
   colori24 = colori;
   // A Windows picture with a negative height is stored top row first.
   // Allegro reads that height as unsigned where long has 64 bits (and
   // refuses the picture), so it is given the rows as stored, bottom-up, and
   // the picture is turned the right way up here, on every system alike.
   const bool dallalto = dati.size() > 25 && dati[14] == 40 && (dati[25] & 0x80);
   if (!dallalto)
      return immagine(dati);
   std::vector<uint8_t> dalbasso(dati);
   const uint32_t altezza = -(dati[22] | dati[23] << 8 | dati[24] << 16 | uint32_t(dati[25]) << 24);
   for (int i = 0; i < 4; i++)
      dalbasso[22 + i] = altezza >> 8 * i;
   BITMAP *letta = immagine(dalbasso);
   return letta ? capovolta(letta) : nullptr;
}

SAMPLE *suonodamemoria(const std::vector<uint8_t> &dati)
{
   return carica(dati, load_wav_pf);
}

// Allegro's scan for the instruments a tune needs reads a track's first
// byte as an event: a first wait of 128 ticks or more (two bytes or more)
// would be taken for a status byte and the rest of the track misread. Such a
// track gets an empty text event at time 0 before its first wait, which the
// player skips and the scan reads right.
// The bytes must have passed the file check: every track whole.
static std::vector<uint8_t> primeattesecorte(const std::vector<uint8_t> &dati)
{
   static const uint8_t vuoto[] = {0x00, 0xff, 0x01, 0x00};
   std::vector<uint8_t> copia(dati.begin(), dati.begin() + 14);
   const int tracce = dati[10] << 8 | dati[11];
   size_t p = 14;
   for (int t = 0; t < tracce; t++) {
      const uint8_t *c = &dati[p];
      const uint32_t lunghezza = uint32_t(c[4]) << 24 | c[5] << 16 | c[6] << 8 | c[7];
      const bool lunga = c[8] & 0x80;
      const uint32_t nuova = lunghezza + (lunga ? sizeof vuoto : 0);
      const uint8_t testata[] = {'M',
                                 'T',
                                 'r',
                                 'k',
                                 uint8_t(nuova >> 24),
                                 uint8_t(nuova >> 16),
                                 uint8_t(nuova >> 8),
                                 uint8_t(nuova)};
      copia.insert(copia.end(), testata, testata + 8);
      if (lunga)
         copia.insert(copia.end(), vuoto, vuoto + sizeof vuoto);
      copia.insert(copia.end(), c + 8, c + 8 + lunghezza);
      p += 8 + lunghezza;
   }
   return copia;
}

MIDI *musicadamemoria(const std::vector<uint8_t> &dati)
{
   return carica(primeattesecorte(dati), load_midi_pf);
}
