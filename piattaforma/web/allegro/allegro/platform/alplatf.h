// SPDX-License-Identifier: MIT
// Allegro's platform choice for the browser build: a Unix-like system with
// the portable C routines and no assembler (emscripten's libc is POSIX).
#define ALLEGRO_UNIX
#define ALLEGRO_NO_ASM
#define ALLEGRO_USE_C
