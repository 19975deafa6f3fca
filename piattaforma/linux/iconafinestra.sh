#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The window's icon as the desktop reads it from _NET_WM_ICON: for each
# picture its width, its height, then its pixels as 0xAARRGGBB, row by row,
# written as a C++ array for volto.cpp.
#   iconafinestra.sh OUT.cpp PNG...
set -euo pipefail
uscita=$1
mkdir -p "$(dirname "$uscita")"
shift
{
  printf '%s\n' '// SPDX-License-Identifier: MIT' \
    '// Drawn by the build from our ship (piattaforma/linux/iconafinestra.sh).' \
    '#include "volto.h"' '' 'const unsigned int iconafinestra[] = {'
  for png in "$@"; do
    printf '   %s,\n' "$(convert "$png" -format '%w, %h' info:)"
    # its RGBA bytes, each pixel turned into ARGB
    printf '   %s\n' "$(convert "$png" -depth 8 rgba:- | od -An -v -tx1 | tr -d ' \n' |
      sed -E 's/(..)(..)(..)(..)/0x\4\1\2\3u, /g')"
  done
  printf '%s\n' '};' 'const int numerovaloriicona = sizeof iconafinestra / sizeof iconafinestra[0];'
} > "$uscita.nuovo"
mv "$uscita.nuovo" "$uscita"
