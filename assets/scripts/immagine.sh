#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Turns SVG drawings into the 24-bit BMP files the game loads (Allegro 4's
# load_bmp: BITMAPINFOHEADER, 24 bits, uncompressed) and checks the result.
#
#   immagine.sh MODE SAGOMA EDIZIONI OUT WORK SVG...
#
# The picture's size is the game's own: SAGOMA names a size in the edition's
# table (nave, cattivo, missile, esplosione, or schermo for the screen), read
# from EDIZIONI (aerolla-edizioni) for the edition named by OUT's folder.
# MODE is one of:
# sprite : drawn on a transparent background; every pixel that is less than half
#          covered becomes exact magenta (255,0,255), Allegro's mask colour, the rest
#          becomes fully opaque (its anti-aliased edge is blended with a dark
#          outline colour, never with magenta), so draw_sprite shows hard clean edges.
# opaco  : a full picture; must not contain a single magenta pixel.
# strati : the SVG files are layered one over the other (first at the bottom) and
#          the result is treated like 'opaco'.
set -euo pipefail
modo=$1 sagoma=$2 edizioni=$3 uscita=$4 lavoro=$5
shift 5
nome=$(basename "$uscita" .bmp)
edizione=$(basename "$(dirname "$uscita")")
guasto() { echo "immagine.sh: $uscita: $*" >&2; exit 1; }

misura=$("$edizioni" "$edizione" | sed -n "s/^$sagoma=\([0-9]*x[0-9]*\)$/\1/p")
[ -n "$misura" ] || guasto "the edition $edizione has no size called $sagoma"
W=${misura%x*} H=${misura#*x}
mkdir -p "$lavoro"

# Every SVG rendered at the final size, keeping its alpha channel.
pngs=()
for svg in "$@"; do
  pngs+=("$lavoro/$edizione-$nome-${#pngs[@]}.png")
  rsvg-convert -w "$W" -h "$H" -o "${pngs[-1]}" "$svg"
done
bmp=(-alpha off -type TrueColor "BMP3:$uscita")
case "$modo" in
  sprite) convert "${pngs[0]}" \( +clone -background "#0c1428" -flatten \) \
            \( -clone 0 -alpha extract -threshold 50% \) \
            -delete 0 -alpha off -compose CopyOpacity -composite \
            -compose Over -background "#ff00ff" -flatten "${bmp[@]}" ;;
  opaco) convert "${pngs[0]}" -background black -flatten "${bmp[@]}" ;;
  strati) convert "${pngs[@]}" -background black -flatten "${bmp[@]}" ;;
  *) guasto "unknown MODE '$modo'" ;;
esac

# --- checks ---------------------------------------------------------------------
# the header: "BM", a 40-byte info header, 24 bits, no compression, the size
campo() { od -An -v -j "$1" -N "$2" "-tu$2" --endian=little "$uscita" | tr -d ' '; }
[ "$(head -c 2 "$uscita")" = BM ] && [ "$(campo 14 4)" = 40 ] && [ "$(campo 28 2)" = 24 ] &&
  [ "$(campo 30 4)" = 0 ] || guasto "not an uncompressed 24-bit BMP with a 40-byte header"
[ "$(campo 18 4)x$(campo 22 4)" = "$misura" ] || guasto "$(campo 18 4)x$(campo 22 4), wanted $misura"

# The pixels within a fuzz of magenta (0% = exactly magenta).
magenta() {
  convert "$uscita" -alpha off -fuzz "$1" -fill black +opaque "#ff00ff" \
    -fuzz "$1" -fill white -opaque "#ff00ff" -colorspace Gray -format "%[fx:round(mean*w*h)]" info:
}
esatti=$(magenta 0%)
if [ "$modo" = sprite ]; then
  frangia=$(($(magenta 35%) - esatti))
  [ "$frangia" = 0 ] || guasto "$frangia pixels are nearly but not exactly magenta"
  [ "$esatti" != 0 ] && [ "$esatti" != $((W * H)) ] ||
    guasto "sprite has $esatti transparent pixels of $((W * H))"
else
  [ "$esatti" = 0 ] || guasto "opaque picture has $esatti magenta pixels"
fi
