// SPDX-License-Identifier: MIT
// The screen is a memory bitmap in the layout of a 32-bit X11 display, so
// every picture holds the same pixel values as on Linux. Whatever is blitted
// onto it is put on the page's canvas at once, the way a window shows it.
#include <cstdint>
#include <cstdlib>

#include "pilota.h"

// ponte.js: the canvas sized, the pixels put on it.
extern "C" void preparatela(int w, int h);
extern "C" void dipingitela(const uint32_t *dati, int w, int h);

static uint32_t *pixel;   // the screen's memory, blue in the low byte
static uint32_t *pagina;  // the same pixels in the canvas's R, G, B, A order
static void (*blitoriginale)(BITMAP *, BITMAP *, int, int, int, int, int, int);
extern "C" GFX_DRIVER gfx_web;

// Blue and red change places; the canvas wants full opacity.
static void mostra()
{
   const int n = gfx_web.w * gfx_web.h;
   for (int i = 0; i < n; i++) {
      const uint32_t p = pixel[i];
      pagina[i] = 0xff000000u | (p & 0x0000ff00u) | ((p >> 16) & 0xffu) | ((p & 0xffu) << 16);
   }
   dipingitela(pagina, gfx_web.w, gfx_web.h);
}

// The game reaches the screen only by blitting memory bitmaps onto it.
static void blitsulloschermo(BITMAP *da, BITMAP *a, int xda, int yda, int xa, int ya, int w, int h)
{
   blitoriginale(da, a, xda, yda, xa, ya, w, h);
   mostra();
}

// Opens the screen: its memory, the hook on blits to it, the canvas's size.
static BITMAP *apri(int w, int h, int, int, int profondita)
{
   if (profondita != 32) {
      ustrzcpy(allegro_error, ALLEGRO_ERROR_SIZE, "the browser screen is 32-bit only");
      return nullptr;
   }
   pixel = static_cast<uint32_t *>(std::calloc(size_t(w) * h, 4));
   pagina = static_cast<uint32_t *>(std::calloc(size_t(w) * h, 4));
   BITMAP *schermo = _make_bitmap(w, h, uintptr_t(pixel), &gfx_web, 32, w * 4);
   blitoriginale = _screen_vtable.blit_from_memory;
   _screen_vtable.blit_from_memory = blitsulloschermo;
   _rgb_r_shift_32 = 16;
   _rgb_g_shift_32 = 8;
   _rgb_b_shift_32 = 0;
   _rgb_a_shift_32 = 24;
   gfx_web.w = w;
   gfx_web.h = h;
   preparatela(w, h);
   mostra();
   return schermo;
}

// The last picture stays on the canvas; only the memory goes.
static void chiudi(BITMAP *)
{
   std::free(pixel);
   std::free(pagina);
   pixel = pagina = nullptr;
}

// Filled by name, as the other drivers: only a few members are ours.
static GFX_DRIVER grafica()
{
   GFX_DRIVER d = pilota<GFX_DRIVER>(AL_ID('W', 'E', 'B', 'G'), "Canvas");
   d.init = apri;
   d.exit = chiudi;
   d.linear = TRUE;
   d.windowed = TRUE;
   return d;
}

extern "C" {
GFX_DRIVER gfx_web = grafica();
_DRIVER_INFO _gfx_driver_list[] = {{gfx_web.id, &gfx_web, TRUE}, {0, nullptr, 0}};
}
