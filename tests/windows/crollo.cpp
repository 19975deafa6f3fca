// SPDX-License-Identifier: MIT
// A program that crashes at once, for crollo.sh: a write through a null
// pointer the compiler cannot see is one.
#include <cstdio>

int main(int argc, char **)
{
   volatile int *nessuno = nullptr;
   std::puts("about to crash");
   std::fflush(stdout);
   nessuno[argc] = 1;
   return 0;
}
