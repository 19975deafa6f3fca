// SPDX-License-Identifier: MIT
// What the seam (web.cpp) asks of the page's keyboard.
#pragma once

// A look at the keys, as the game wakes to read them: a key tapped since the
// last look (down and up while the game slept) is down until the next one.
void guardatastiera();
