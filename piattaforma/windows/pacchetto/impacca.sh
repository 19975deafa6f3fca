#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The zip and the installer of a Windows build (its aerolla-pacchi target
# runs this): the staged tree (one folder per edition, its program beside its
# files), packed as it is, then the installer made from the same tree.
#   impacca.sh BUILD VERSION NSI     writes into BUILD:
#     aerolla-VERSION-windows-x86_64.zip, aerolla-VERSION-setup.exe, pacco/
#   CMAKE, ZIPPA, MAKENSIS  the programs (the target passes those it found;
#                           not ZIP, which zip reads as its own options)
set -euo pipefail
uscita=$1
versione=$2
nsi=$3
nome=aerolla-$versione

# elenchi TREE FOLDER: what the uninstaller takes away of the staged tree:
# every file and folder it installed, deepest first. (The shortcuts, named as
# the menu names the editions, are the build's: installatore.nsh.)
elenchi()
{
   local albero=$1 cartella=$2
   mkdir -p "$cartella"
   {
      (cd "$albero" && find . -type f | LC_ALL=C sort) |
         sed 's|^\./||; s|/|\\|g; s|.*|Delete "$INSTDIR\\&"|'
      (cd "$albero" && find . -mindepth 1 -type d | LC_ALL=C sort -r) |
         sed 's|^\./||; s|/|\\|g; s|.*|RMDir "$INSTDIR\\&"|'
   } > "$cartella/disinstalla.nsh"
}

rm -rf "$uscita/pacco"
"$CMAKE" --install "$uscita" --prefix "$uscita/pacco/$nome" > /dev/null
rm -f "$uscita/$nome-windows-x86_64.zip"
(cd "$uscita/pacco" && "$ZIPPA" -q -r -X "$uscita/$nome-windows-x86_64.zip" "$nome")
echo "Windows: $uscita/$nome-windows-x86_64.zip"
elenchi "$uscita/pacco/$nome" "$uscita/elenchi"
"$MAKENSIS" -V2 -DVERSIONE="$versione" -DALBERO="$uscita/pacco/$nome" \
   -DELENCHI="$uscita/elenchi" -DUSCITA="$uscita/$nome-setup.exe" \
   -DCOSTRUZIONE="$uscita/pacchetto" "$nsi"
echo "Windows: $uscita/$nome-setup.exe"
