#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# What scripts/windows made: programs for 64-bit Windows that need only
# Windows' own DLLs, each with our icon, version information and manifest;
# a zip with one folder per edition holding its program beside its files,
# the instruments as real files with their notice, and a player's README; an
# installer with our icon and version.
#   WINDOWS  the Windows build     ASSETS  the native build's assets
#   EDIZIONI aerolla-edizioni      SORGENTI  the source tree
#   VERSIONE the game's version
set -uo pipefail
source "$(dirname "$0")/../verifiche.sh" # the report of each check
lavoro=$(mktemp -d /tmp/aerolla-costruzione-XXXXXX)
trap 'rm -rf "$lavoro"' EXIT
oggetti=x86_64-w64-mingw32-objdump
# The DLLs every Windows since 7 has of its own.
di_windows=" msvcrt.dll kernel32.dll user32.dll gdi32.dll ole32.dll ddraw.dll dsound.dll winmm.dll "

# risorse FILE NAME "KEY VALUE"...: FILE carries our icon at every size
# Windows shows, version information with these values besides the product's
# own, and (for a program) the manifest that says how it runs.
risorse()
{
   local file=$1 nome=$2 elenco versione coppia
   shift 2
   elenco=$(wrestool -l "$file" 2> /dev/null | grep -o -- '--type=[0-9]*' | cut -d= -f2 | uniq -c)
   echo "$nome: resources of type (count):" $(awk '{ print $2 " (" $1 ")" }' <<< "$elenco")
   controlla "$nome has a group icon, version information and a manifest (types 14, 16, 24)" \
      test "$(awk '$2 == 14 || $2 == 16 || $2 == 24 { print $2 }' <<< "$elenco" | tr '\n' ' ')" \
      = "14 16 24 "
   wrestool -x -t14 "$file" > "$lavoro/icona.ico" 2> /dev/null
   controlla "$nome carries our icon at 16, 24, 32, 48 and 256 pixels" test \
      "$(icotool -l "$lavoro/icona.ico" 2> /dev/null | grep -o 'width=[0-9]*' | sort -t= -k2 -n | uniq | tr '\n' ' ')" \
      = "width=16 width=24 width=32 width=48 width=256 "
   # the build's icon, byte for byte up to the padding resources keep
   icona=$WINDOWS/risorse/aerolla.ico
   controlla "$nome's icon is the ship's drawing" \
      cmp -s -n "$(stat -c %s "$icona")" "$lavoro/icona.ico" "$icona"
   versione=$(wrestool -x --raw -t16 "$file" 2> /dev/null | strings -el -n 3 | tr '\n' '|')
   for coppia in "ProductName Aerolla" "ProductVersion $VERSIONE" "FileVersion $VERSIONE" \
      "CompanyName The Aerolla developers" "$@"; do
      controlla "$nome's version information: ${coppia%% *} \"${coppia#* }\"" \
         grep -qF "|${coppia%% *}|${coppia#* }|" <<< "|$versione"
   done
   controlla "$nome's version information: the copyright and the licence" \
      grep -qE '\|LegalCopyright\|Copyright 2026 The Aerolla developers\. MIT licence' <<< "|$versione"
   [[ $nome == *setup* ]] && return
   wrestool -x --raw -t24 "$file" > "$lavoro/manifesto.xml" 2> /dev/null
   for parola in 'level="asInvoker"' '{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}' \
      '>PerMonitorV2, PerMonitor<'; do
      controlla "$nome's manifest says $parola" grep -qF "$parola" "$lavoro/manifesto.xml"
   done
}

zip=$(ls "$WINDOWS"/aerolla-*-windows-x86_64.zip 2> /dev/null | head -n 1)
[ -f "$zip" ] || fatale "no zip in $WINDOWS (scripts/windows makes it)"
ok "the zip: $(basename "$zip"), $(stat -c %s "$zip") bytes"
unzip -q "$zip" -d "$lavoro"
radice=$(echo "$lavoro"/aerolla-*)
for f in README.txt LICENSE.txt; do
   controlla "the zip has our $f" test -s "$radice/$f"
done
# A player's README: how to start, the keys, the licence; not how to build.
leggimi=$(tr -d '\r' < "$radice/README.txt")
for parola in "double-click" "Start menu" "arrow keys" "full screen" "F11" "gamepad" "LICENSE.txt" \
   "freepats"; do
   controlla "the README tells a player about \"$parola\"" grep -qiF "$parola" <<< "$leggimi"
done
controlla "the README says nothing of building" \
   test -z "$(grep -iwE 'cmake|apt|debian|mingw|ctest' <<< "$leggimi")"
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
   risorse "$programma" "$edizione.exe" \
      "FileDescription $("$EDIZIONI" "$edizione" | sed -n 's/^titolo=//p')" \
      "OriginalFilename $edizione.exe"
   dimensione=$(stat -c %s "$programma")
   controlla "$edizione.exe is small: $dimensione bytes" test "$dimensione" -lt 1500000
   mancanti=$(cd "$ASSETS/$edizione" && find . -type f ! -path './strumenti/*' |
      while read -r f; do cmp -s "$f" "$cartella/$f" || echo "$f"; done)
   controlla "$edizione: every file of the edition beside its program${mancanti:+ (not: $mancanti)}" \
      test -z "$mancanti"
   if grep -q '^suoni=1' <("$EDIZIONI" "$edizione"); then
      controlla "$edizione: freepats' copyright notice beside the instruments" \
         grep -q 'GNU General Public License' "$cartella/strumenti/freepats-copyright.txt"
      assenti=$(awk '$1 ~ /^[0-9]+$/ && $2 != "begin_multipatch" {print $2}' "$cartella/strumenti/default.cfg" |
         while read -r p; do [ -f "$cartella/strumenti/$p" ] && [ ! -L "$cartella/strumenti/$p" ] || echo "$p"; done)
      controlla "$edizione: every instrument of its index is a real file${assenti:+ (not: $assenti)}" \
         test -z "$assenti"
   fi
done

installatore=$(ls "$WINDOWS"/aerolla-*-setup.exe 2> /dev/null | head -n 1)
risorse "$installatore" "$(basename "$installatore")" "FileDescription Aerolla $VERSIONE installer"

# The instruments are checked against the tune: a patch set without one
# that the tune plays stops the build.
senza=$lavoro/senza
mkdir -p "$senza/strumenti"
cp "$ASSETS/aerolla/musicagioco.mid" "$senza/"
grep -v 'Square_Wave' "$ASSETS/aerolla/strumenti/default.cfg" > "$senza/strumenti/default.cfg"
node "$SORGENTI/assets/scripts/strumentiscelti.mjs" "$senza" "$lavoro/scelti" > "$lavoro/senza.log" 2>&1
esito=$?
controlla "a patch set without the tune's program 80 stops the build (status $esito)" \
   grep -q 'plays program 80' "$lavoro/senza.log"
fine
