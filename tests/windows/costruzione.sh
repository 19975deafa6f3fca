#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# What scripts/windows made: programs for 64-bit Windows that need only
# Windows' own DLLs, and a zip with one folder per edition holding its
# program beside its files, the instruments as real files with their notice.
#   WINDOWS  the Windows build     ASSETS  the native build's assets
#   EDIZIONI aerolla-edizioni      SORGENTI  the source tree
set -uo pipefail
source "$(dirname "$0")/../verifiche.sh" # the report of each check
lavoro=$(mktemp -d /tmp/aerolla-costruzione-XXXXXX)
trap 'rm -rf "$lavoro"' EXIT
oggetti=x86_64-w64-mingw32-objdump
# The DLLs every Windows since 7 has of its own.
di_windows=" msvcrt.dll kernel32.dll user32.dll gdi32.dll ole32.dll ddraw.dll dsound.dll winmm.dll "

zip=$(ls "$WINDOWS"/aerolla-*-windows-x86_64.zip 2> /dev/null | head -n 1)
[ -f "$zip" ] || fatale "no zip in $WINDOWS (scripts/windows makes it)"
ok "the zip: $(basename "$zip"), $(stat -c %s "$zip") bytes"
unzip -q "$zip" -d "$lavoro"
radice=$(echo "$lavoro"/aerolla-*)
for f in README.txt LICENSE.txt; do
   controlla "the zip has our $f" test -s "$radice/$f"
done
controlla "the zip holds no links" test -z "$(zipinfo "$zip" | grep '^l')"
controlla "the zip holds the staged tree the installer is made from" \
   diff -r "$radice" "$WINDOWS/pacco/$(basename "$radice")"

for edizione in $("$EDIZIONI"); do
   cartella=$radice/$edizione
   programma=$cartella/$edizione.exe
   [ -f "$programma" ] || {
      male "$edizione: no $edizione/$edizione.exe in the zip"
      continue
   }
   controlla "$edizione.exe is a program for Windows x86-64" \
      grep -q 'file format pei-x86-64' <($oggetti -f "$programma")
   controlla "$edizione.exe opens no console (Windows GUI)" \
      grep -q 'Subsystem.*Windows GUI' <($oggetti -p "$programma")
   estranee=$($oggetti -p "$programma" | awk '/DLL Name:/ {print tolower($3)}' |
      while read -r d; do [[ $di_windows == *" $d "* ]] || echo "$d"; done)
   controlla "$edizione.exe needs only Windows' own DLLs${estranee:+ (also $estranee)}" \
      test -z "$estranee"
   dimensione=$(stat -c %s "$programma")
   controlla "$edizione.exe is small: $dimensione bytes" test "$dimensione" -lt 1500000
   mancanti=$(cd "$ASSETS/$edizione" && find . -type f ! -path './strumenti/*' |
      while read -r f; do cmp -s "$f" "$cartella/$f" || echo "$f"; done)
   controlla "$edizione: every file of the edition beside its program${mancanti:+ (not: $mancanti)}" \
      test -z "$mancanti"
   if grep -q '^suoni=1' <("$EDIZIONI" "$edizione"); then
      controlla "$edizione: freepats' copyright notice beside the instruments" \
         grep -q 'GNU General Public License' "$cartella/strumenti/freepats-copyright.txt"
      assenti=$(awk '$1 ~ /^[0-9]+$/ {print $2}' "$cartella/strumenti/default.cfg" |
         while read -r p; do [ -f "$cartella/strumenti/$p" ] && [ ! -L "$cartella/strumenti/$p" ] || echo "$p"; done)
      controlla "$edizione: every instrument of its index is a real file${assenti:+ (not: $assenti)}" \
         test -z "$assenti"
   fi
done

# The instruments are checked against the tune: a patch set without one
# that the tune plays stops the build.
tune=$ASSETS/aerolla/musicagioco.mid
grep -v 'Square_Wave' /etc/timidity/freepats.cfg > "$lavoro/senza.cfg"
cmake -DMFTEXT="$(command -v mftext)" -DMIDI="$tune" -DCFG="$lavoro/senza.cfg" \
   -DPATCHES=/usr/share/midi/freepats -DAVVISO=/usr/share/doc/freepats/copyright \
   -DGPL=/usr/share/common-licenses/GPL-2 -DOUT="$lavoro/strumenti" \
   -P "$SORGENTI/piattaforma/windows/pacchetto/strumenti.cmake" > "$lavoro/senza.log" 2>&1
esito=$?
controlla "a patch set without the tune's program 80 stops the build (status $esito)" \
   grep -q 'plays program 80' "$lavoro/senza.log"
fine
