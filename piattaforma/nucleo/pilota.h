// SPDX-License-Identifier: MIT
// For the builds that give Allegro drivers of their own (the browser's, the
// fuzzing harness's, the unit tests' sound card): a driver to fill in.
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
