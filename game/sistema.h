// SPDX-License-Identifier: MIT
// What the operating system asks of a real run, one source per system
// (sistema_posix.cpp, sistema_windows.cpp; CMake picks one).
#pragma once

// Has a request to stop from outside (Ctrl+C, a closing terminal or console,
// a polite kill) end the run through the normal shutdown, as ESC does.
void fermasurichiesta();

// Asks the system for sleeps as fine as the frame pacing needs, for the rest
// of the run.
void sonnofine();
