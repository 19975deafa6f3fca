// SPDX-License-Identifier: MIT
// What Allegro's configure step would find in emscripten's libc: the usual
// headers (of <inttypes.h> and <stdint.h> Allegro takes the first it is
// told of) and a little-endian machine, but no threads, no magic main and
// no loadable modules; our own drivers stand in for the Unix ones.
#define ALLEGRO_COLOR8
#define ALLEGRO_COLOR16
#define ALLEGRO_COLOR24
#define ALLEGRO_COLOR32

#define ALLEGRO_HAVE_DIRENT_H
#define ALLEGRO_HAVE_INTTYPES_H
#define ALLEGRO_HAVE_SYS_STAT_H
#define ALLEGRO_HAVE_SYS_TIME_H
#define ALLEGRO_HAVE_MEMCMP
#define ALLEGRO_HAVE_MKSTEMP

#define ALLEGRO_LITTLE_ENDIAN
