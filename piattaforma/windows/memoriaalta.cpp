// SPDX-License-Identifier: MIT
// Linked into aerolla-replay-alta.exe only: before the program starts it
// takes every free page of the low 4 GiB of the address space, so that the
// large blocks it allocates from then on (every full-size bitmap) lie above
// 4 GiB, where real Windows' address randomisation can put them. A pointer
// kept in a 32-bit long loses its top half there, and the program crashes
// where it uses it.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

static const uintptr_t quattrogiga = uintptr_t(1) << 32;

// Reserves each free region below 4 GiB, whole allocation granules only.
static void occupabassa()
{
   MEMORY_BASIC_INFORMATION m;
   for (uintptr_t a = 0x10000; a < quattrogiga; a = uintptr_t(m.BaseAddress) + m.RegionSize) {
      if (!VirtualQuery(reinterpret_cast<void *>(a), &m, sizeof m))
         break;
      if (m.State != MEM_FREE)
         continue;
      uintptr_t inizio = (uintptr_t(m.BaseAddress) + 0xffff) & ~uintptr_t(0xffff);
      uintptr_t fine = std::min(uintptr_t(m.BaseAddress) + m.RegionSize, quattrogiga);
      if (fine > inizio)
         VirtualAlloc(reinterpret_cast<void *>(inizio), fine - inizio, MEM_RESERVE, PAGE_NOACCESS);
   }
}

// Takes the low memory, then makes sure a bitmap-sized block lands above it:
// a run that could not be moved up would prove nothing. Runs before every
// other constructor of the program.
__attribute__((constructor(101))) static void spostainalto()
{
   occupabassa();
   void *prova = std::malloc(4 << 20);
   if (uintptr_t(prova) < quattrogiga) {
      std::fprintf(stderr, "aerolla-replay-alta: a 4 MiB block still lies below 4 GiB (%p)\n",
                   prova);
      std::exit(3);
   }
   std::free(prova);
}
