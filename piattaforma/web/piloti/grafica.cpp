// SPDX-License-Identifier: MIT
// The screen is a memory bitmap in the layout of a 32-bit X11 display, so
// every picture holds the same pixel values as on Linux. Whatever is blitted
// onto it is put on the page's canvas at once, the way a window shows it.
#include "web.h"

#include <emscripten.h>

#include <cstdint>
#include <cstdlib>

static uint32_t *pixel;   // the screen's memory, blue in the low byte
static uint32_t *pagina;  // the same pixels in the canvas's R, G, B, A order
static int larghezza, altezza;
static void (*blitoriginale)(BITMAP *, BITMAP *, int, int, int, int, int, int);

// Sizes the canvas to the screen; the page scales it to fit the window. The
// canvas is kept in the processor's memory (willReadFrequently), where the
// whole picture is written every frame: one kept on the GPU costs an upload
// inside every putImageData (WebKitGTK without a GPU: 6.8 ms of the main
// thread a frame for the full edition, 0.8 ms so).
// clang-format off
EM_JS(void, preparatela, (int w, int h), {
   var tela = Module['canvas'];
   tela.width = w;
   tela.height = h;
   Module['contesto2d'] = tela.getContext('2d', {alpha : false, willReadFrequently : true});
});
// clang-format on

// Puts the page-ordered pixels on the canvas.
// clang-format off
EM_JS(void, dipingitela, (const uint32_t *dati, int w, int h), {
   var byte = new Uint8ClampedArray(HEAPU8.buffer, dati, w * h * 4);
   Module['contesto2d'].putImageData(new ImageData(byte, w, h), 0, 0);
});
// clang-format on

// Blue and red change places; the canvas wants full opacity.
static void mostra()
{
   const int n = larghezza * altezza;
   for (int i = 0; i < n; i++) {
      const uint32_t p = pixel[i];
      pagina[i] = 0xff000000u | (p & 0x0000ff00u) | ((p >> 16) & 0xffu) | ((p & 0xffu) << 16);
   }
   dipingitela(pagina, larghezza, altezza);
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
   larghezza = w;
   altezza = h;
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
   GFX_DRIVER d = pilota<GFX_DRIVER>(GFX_WEB, "Canvas");
   d.init = apri;
   d.exit = chiudi;
   d.linear = TRUE;
   d.windowed = TRUE;
   return d;
}

extern "C" {
GFX_DRIVER gfx_web = grafica();
}
