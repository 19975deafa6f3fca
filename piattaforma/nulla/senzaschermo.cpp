// SPDX-License-Identifier: MIT
// The null room: a headless program (the replay, the soak, the tests) runs
// on the null platform even where the game asks for the system's.
#include "piattaforma.h"

const Piattaforma piattaformadelsistema = piattaformanulla;
