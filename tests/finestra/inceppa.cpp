// SPDX-License-Identifier: MIT
// Preloaded into a program by the window tests, it makes one step of the
// program's shutdown wait for ever, as a stuck X server, sound device or
// library would. INCEPPA names the step:
//   XCloseDisplay   the connection to the display closing
//   snd_pcm_close   the sound device closing
//   uscita          the program's exit, once Allegro's shutdown returned
// Nothing waits before the game calls allegro_exit: start-up opens and
// closes the same things while it looks for a device.
#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

static volatile bool chiudendo = false;

static bool scelto(const char *passo)
{
   const char *nome = std::getenv("INCEPPA");
   return chiudendo && nome && !std::strcmp(nome, passo);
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
   if (!dopo && scelto("uscita"))
      std::atexit(aspettapersempre);
   dopo = true;
}

int XCloseDisplay(void *schermo)
{
   if (scelto("XCloseDisplay"))
      aspettapersempre();
   return vera<int (*)(void *)>("XCloseDisplay")(schermo);
}

int snd_pcm_close(void *dispositivo)
{
   if (scelto("snd_pcm_close"))
      aspettapersempre();
   return vera<int (*)(void *)>("snd_pcm_close")(dispositivo);
}
}
