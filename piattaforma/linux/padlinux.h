// SPDX-License-Identifier: MIT
// Linux pads: where their controls are, by the kernel's map, and whether
// each is still plugged in (padlinux.cpp).
#pragma once

struct Stanzapad;

extern const Stanzapad padlinux;
