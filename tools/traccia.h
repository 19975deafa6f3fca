// SPDX-License-Identifier: MIT
// The game state as the replay's traces and the soak's reports print it.
#pragma once

// Prints " name=value" for every variable of the state the edition plays
// (the mini edition's own few where it has no score or title).
void stampastato();
