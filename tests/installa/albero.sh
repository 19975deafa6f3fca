# SPDX-License-Identifier: MIT
# The tree `cmake --install` makes: staged with DESTDIR for the configured
# prefix, then installed for real under a prefix in a scratch folder and
# played from there through the command a player types.
#
# From the environment (tests/installa/CMakeLists.txt sets them):
#   BUILD   the build tree          PREFIX  its configured install prefix
#   ASSETS  the build's edition folders   EDIZIONI  the aerolla-edizioni tool
#   GIOCHI PROGRAMMI DATI APPLICAZIONI ICONE MANUALI  where things go, relative
#           to the prefix (or absolute)
source "$(dirname "$0")/comune.sh"
inizia

edizioni=(aerolla aerolla-flat aerolla-mini)

# sotto PREFISSO CARTELLA: the folder as installed under that prefix
sotto()
{
   case "$2" in
      /*) echo "$2" ;;
      *) echo "$1/$2" ;;
   esac
}

# controllaalbero RADICE PREFISSO: RADICE holds an install made for PREFISSO
# (RADICE is the DESTDIR, or empty).
controllaalbero()
{
   local radice=$1 prefisso=$2 e f lato voce lanciatore icona
   local giochi programmi dati applicazioni icone manuali
   giochi=$(sotto "$prefisso" "$GIOCHI")
   programmi=$(sotto "$prefisso" "$PROGRAMMI")
   dati=$(sotto "$prefisso" "$DATI")
   applicazioni=$(sotto "$prefisso" "$APPLICAZIONI")
   icone=$(sotto "$prefisso" "$ICONE")
   manuali=$(sotto "$prefisso" "$MANUALI")

   for e in "${edizioni[@]}"; do
      f="$radice$programmi/$e"
      controlla "$e: the program is installed in $programmi" \
         test -x "$f" -a "$(head -c 4 "$f" 2> /dev/null | od -An -c | tr -d ' ')" = '177ELF'

      lanciatore="$radice$giochi/$e"
      if [ -x "$lanciatore" ] && sh -n "$lanciatore"; then
         ok "$e: the launcher is an executable shell script in $giochi"
         # the folders it names are the final ones, not the staging ones
         controlla "$e: the launcher enters $dati/$e" grep -qxF "cd '$dati/$e' || exit 1" "$lanciatore"
         controlla "$e: the launcher starts $programmi/$e with the options it is given" \
            grep -qxF "exec '$programmi/$e' \"\$@\"" "$lanciatore"
      else
         male "$e: an executable launcher in $giochi"
      fi

      # the data folder is the build's, file for file, links kept as links
      if diff -r --no-dereference "$ASSETS/$e" "$radice$dati/$e" > "$LAVORO/diff-$e" 2>&1; then
         ok "$e: the data folder $dati/$e holds what the build made"
      else
         male "$e: the data folder $dati/$e differs from the build's: $(head -5 "$LAVORO/diff-$e")"
      fi
      if [ "$e" != aerolla-mini ]; then
         voce="$radice$dati/$e/strumenti"
         controlla "$e: strumenti/ holds only the index, and it names freepats' own patches" \
            test "$(ls -A "$voce")" = default.cfg -a \
            "$(grep -c '[[:space:]]/usr/share/midi/freepats/[A-Za-z_0-9]*/[^[:space:]]*\.pat' "$voce/default.cfg")" -gt 100
      fi

      voce="$radice$applicazioni/$e.desktop"
      if desktop-file-validate "$voce" > "$LAVORO/desktop-$e" 2>&1; then
         ok "$e: the desktop entry is valid"
      else
         male "$e: the desktop entry $voce: $(cat "$LAVORO/desktop-$e")"
      fi
      controlla "$e: the desktop entry starts $giochi/$e with the game's icon" \
         test "$(grep -x "Exec=.*" "$voce" 2> /dev/null)" = "Exec=$giochi/$e" \
         -a "$(grep -x "Icon=.*" "$voce" 2> /dev/null)" = "Icon=aerolla" \
         -a "$(grep -x "Categories=.*" "$voce" 2> /dev/null)" = "Categories=Game;ArcadeGame;"
      controlla "$e: the desktop entry is called as the game's table says" \
         test "$(grep -x "Name=.*" "$voce" 2> /dev/null)" = "Name=$("$EDIZIONI" "$e" | sed -n 's/^titolo=//p')"

      voce="$radice$manuali/man6/$e.6.gz"
      if [ -f "$voce" ] && zcat "$voce" | groff -man -Tutf8 -ww -z > "$LAVORO/man-$e" 2>&1 &&
         [ ! -s "$LAVORO/man-$e" ]; then
         ok "$e: the manual page $e(6) formats without warnings"
      else
         male "$e: the manual page $voce: $(cat "$LAVORO/man-$e" 2> /dev/null)"
      fi
      controlla "$e: man shows $e(6)" sh -c \
         "MANWIDTH=80 man -l '$voce' 2> /dev/null | grep -q '^ *$e - ' && ! zcat '$voce' | grep -q @"
   done

   for lato in 48 64 128 256; do
      icona="$radice$icone/hicolor/${lato}x${lato}/apps/aerolla.png"
      controlla "the ${lato}x${lato} icon" \
         test "$(identify -format '%m %wx%h' "$icona" 2> /dev/null)" = "PNG ${lato}x${lato}"
   done
   icona="$radice$icone/hicolor/scalable/apps/aerolla.svg"
   controlla "the scalable icon draws" \
      test "$(rsvg-convert -w 32 -h 32 "$icona" 2> /dev/null | identify -format '%wx%h' - 2> /dev/null)" = 32x32
}

# --- staged for the configured prefix ----------------------------------------------
echo "== DESTDIR=<scratch> cmake --install (prefix $PREFIX)"
stadio="$LAVORO/stadio"
DESTDIR="$stadio" cmake --install "$BUILD" > "$LAVORO/stadio.log" 2>&1 ||
   fatale "the staged install: $(tail -5 "$LAVORO/stadio.log")"
controllaalbero "$stadio" "$PREFIX"
if grep -rqF "$stadio" "$stadio"; then
   male "the staged tree names the staging folder: $(grep -rlF "$stadio" "$stadio" | head -3)"
else
   ok "nothing installed names the staging folder"
fi

# --- installed under another prefix, and played ------------------------------------
altrove="$LAVORO/altrove/usr"
echo "== cmake --install --prefix $altrove"
cmake --install "$BUILD" --prefix "$altrove" > "$LAVORO/altrove.log" 2>&1 ||
   fatale "the install under $altrove: $(tail -5 "$LAVORO/altrove.log")"
controllaalbero "" "$altrove"
for e in "${edizioni[@]}"; do
   gioca "$(sotto "$altrove" "$APPLICAZIONI")/$e.desktop" "$(sotto "$altrove" "$DATI")/$e" \
      "$(sotto "$altrove" "$PROGRAMMI")/$e"
done
for e in "${edizioni[@]}"; do
   [ "$("$EDIZIONI" "$e" | sed -n 's/^suoni=//p')" = 1 ] || continue
   suonamusica "$(sotto "$altrove" "$GIOCHI")/$e" "$("$EDIZIONI" "$e" | sed -n 's/^titolo=//p')"
done
fine
