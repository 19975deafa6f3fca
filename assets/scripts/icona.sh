#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The game's icon from the player's ship: the same drawing, tilted into a
# climb and centred on a square 256x256 page (FOLDER/aerolla.svg), and
# pictures of it at each side given (FOLDER/<side>x<side>/aerolla.png).
#   icona.sh <assets/aerolla/player.svg> FOLDER SIDE...
set -euo pipefail
nave=$1 cartella=$2
shift 2
apertura=$(grep -o -m 1 '<svg[^>]*>' "$nave" | head -n 1)
[[ "$apertura" =~ \ width=\"([0-9]+)\".*\ height=\"([0-9]+)\" ]] ||
  { echo "$nave: no width and height on the <svg> element" >&2; exit 1; }
# half of each side, in tenths, written as a decimal
meta() { local d=$(($1 * 5)); echo "${d:0:-1}.${d: -1}"; }
# a 25 degree climb; the scale keeps the tilted ship's corners 8 px inside
pagina='<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">\n'
pagina+="<g transform=\"translate(128 128) scale(0.91) rotate(-25) translate(-$(meta "${BASH_REMATCH[1]}") -$(meta "${BASH_REMATCH[2]}"))\">"
mkdir -p "$cartella"
sed -z -E "s|<svg[^>]*>|$pagina|g; s|</svg>[ \t\r\n]*\$|</g>\n</svg>\n|" "$nave" > "$cartella/aerolla.svg"
for lato in "$@"; do
  mkdir -p "$cartella/${lato}x$lato"
  rsvg-convert -w "$lato" -h "$lato" -o "$cartella/${lato}x$lato/aerolla.png" "$cartella/aerolla.svg"
done
