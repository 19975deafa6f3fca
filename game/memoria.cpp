// SPDX-License-Identifier: MIT
#include "memoria.h"

#include <cstring>

// Allegro reads a file through a table of functions; these read the bytes
// start-up has in memory already, instead of the disk once more.
struct Lettura {
   const uint8_t *pos, *fine;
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
   lettura(dati).pos--;
   return c;
}
static long blocco(void *dove, long n, void *dati)
{
   Lettura &l = lettura(dati);
   n = n < l.fine - l.pos ? n : long(l.fine - l.pos);
   std::memcpy(dove, l.pos, n);
   l.pos += n;
   return n;
}
static int salta(void *dati, int n)
{
   Lettura &l = lettura(dati);
   const bool oltre = n > l.fine - l.pos;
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
   PACKFILE *f = pack_fopen_vtable(&inmemoria, new Lettura{dati.data(), dati.data() + dati.size()});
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

BITMAP *immaginedamemoria(const std::vector<uint8_t> &dati, RGB *colori)
{
   colori24 = colori;
   const bool ventiquattro = dati.size() > 29 && dati[28] == 24 && dati[29] == 0;
   if (!ventiquattro || get_color_depth() != 32)
      return carica(dati, caricabmp);
   set_color_conversion(COLORCONV_NONE);
   BITMAP *letta = carica(dati, caricabmp);
   set_color_conversion(COLORCONV_TOTAL);
   return letta && bitmap_color_depth(letta) == 24 ? a32bit(letta) : letta;
}

SAMPLE *suonodamemoria(const std::vector<uint8_t> &dati)
{
   return carica(dati, load_wav_pf);
}

MIDI *musicadamemoria(const std::vector<uint8_t> &dati)
{
   return carica(dati, load_midi_pf);
}
