// SPDX-License-Identifier: MIT
// Preloaded into a program by the window tests, it makes one step of the
// program's shutdown wait for ever, as a stuck X server, sound device or
// library would. INCEPPA names the step:
//   XCloseDisplay   the connection to the display closing
//   snd_pcm_close   a sound device that played closing
//   uscita          the program's exit, once Allegro's shutdown returned
// Nothing waits before the game calls allegro_exit, nor for a sound device
// that never played: start-up opens and closes the same things while it
// looks for a device. (Preloaded into Wine, it crashes Wine's start-up: the
// Windows programs are left to the quit loops.)
#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

static volatile bool chiudendo = false;
static void *volatile suonato[16];  // the sound devices that played, the first ones

static bool scelto(const char *passo)
{
   const char *nome = std::getenv("INCEPPA");
   return nome && !std::strcmp(nome, passo);
}

static bool hasuonato(void *dispositivo)
{
   for (void *d : suonato)
      if (d == dispositivo)
         return true;
   return false;
}

[[noreturn]] static void aspettapersempre()
{
   for (;;)
      pause();  // a signal handled on the way returns here
}

template <typename F> static F vera(const char *nome)
{
   return reinterpret_cast<F>(dlsym(RTLD_NEXT, nome));
}

extern "C" {

void allegro_exit()
{
   static bool dopo = false;  // Allegro calls it again from its exit handler
   chiudendo = true;
   vera<void (*)()>("allegro_exit")();
   if (!dopo && chiudendo && scelto("uscita"))
      std::atexit(aspettapersempre);
   dopo = true;
}

int XCloseDisplay(void *schermo)
{
   if (chiudendo && scelto("XCloseDisplay"))
      aspettapersempre();
   return vera<int (*)(void *)>("XCloseDisplay")(schermo);
}

long snd_pcm_writei(void *dispositivo, const void *campioni, unsigned long quanti)
{
   for (void *volatile &d : suonato)
      if (d == dispositivo || (!d && __sync_bool_compare_and_swap(&d, nullptr, dispositivo)))
         break;
   return vera<long (*)(void *, const void *, unsigned long)>("snd_pcm_writei")(dispositivo,
                                                                                campioni, quanti);
}

int snd_pcm_close(void *dispositivo)
{
   if (scelto("snd_pcm_close") && hasuonato(dispositivo))
      aspettapersempre();
   return vera<int (*)(void *)>("snd_pcm_close")(dispositivo);
}
}
