#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The build's list of editions and the game's table name the same editions,
# in the same order.
#   edizioni.sh <aerolla-edizioni> EDITION...
set -euo pipefail
tabella=$("$1" | paste -sd ' ')
shift
[ "$tabella" = "$*" ] || { echo "the game's table lists \"$tabella\", the build \"$*\"" >&2; exit 1; }
