// SPDX-License-Identifier: MIT
// Score and lives, the game-over display and the title screen.
#pragma once

// Writes the score and lives line into the frame.
void puntivite();

// Shows "GAME OVER" while no lives are left, then resets the game.
void gameover();

// While the title is due, shows the title picture until SPACE is down.
void presentazione();
