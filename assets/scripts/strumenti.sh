#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Indexes Debian's freepats the way Allegro's software synthesiser reads a
# patch set: a default.cfg naming each patch. The patches stay where the
# freepats package keeps them, and the index names them by their absolute
# paths, which the synthesiser opens as they are: nothing is copied or linked.
#   strumenti.sh CFG PATCHES OUT   (TiMidity's index of freepats, its folder, the index's folder)
#
# The two indexes number differently. TiMidity's has a "drumset 0" block of
# drum notes and a "bank 0" block of programs counted from 0. Allegro's has
# the programs counted from 1, then the drum kit as a block that starts at
# "129 begin_multipatch" and holds each drum by its note; it knows no
# "bank" or "drumset" words and would take the drums for programs.
set -euo pipefail
mkdir -p "$3"
# earlier builds linked the patch folders here
find "$3" -mindepth 1 -maxdepth 1 ! -name default.cfg -exec rm -rf {} +
awk -v cartella="$2" '
  match($0, /^(drumset|bank)[ \t]+[0-9]+/) { gruppo = $1 $2; next }
  match($0, /^[ \t]*[0-9]+[ \t]+[^ \t\/]/) {
    voce = cartella "/" substr($0, RSTART + RLENGTH - 1)
    if (gruppo == "bank0") toni = toni ($1 + 1) " " voce "\n"
    else if (gruppo == "drumset0") percussioni = percussioni $1 " " voce "\n"
  }
  END {
    print "# Debian'"'"'s freepats, for Allegro'"'"'s DIGMID driver: programs from 1, then the drums by note"
    printf "%s129 begin_multipatch\n%send_multipatch\n", toni, percussioni
  }' "$1" > "$3/default.cfg.nuovo"
mv "$3/default.cfg.nuovo" "$3/default.cfg"
