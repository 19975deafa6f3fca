// SPDX-License-Identifier: MIT
// For the builds that compile Allegro's portable core with drivers of their
// own (the browser's, the fuzzing harness's): a driver to fill in.
#pragma once

#include <allegro.h>
#include <allegro/internal/aintern.h>

// A driver of any kind with its identity filled in, every method empty.
template <typename Driver> Driver pilota(int id, const char *nome)
{
   Driver d = {};
   d.id = id;
   d.name = d.desc = empty_string;
   d.ascii_name = nome;
   return d;
}
