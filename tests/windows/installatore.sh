#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The installer, silently under Wine (/S): the zip's tree under Program
# Files, a Start-menu shortcut per edition, named as the menu names it, whose
# working folder is the edition's, the uninstaller's entry with its icon,
# size, version and home page; a program run from the installed tree;
# then the silent uninstall, after which nothing of it is left.
#   WINEPREFIX, WINDOWS, EDIZIONI, PYTHON (Debian's, for tests/collaudo), BUILD,
#   VERSIONE
set -uo pipefail
source "$(dirname "$0")/../verifiche.sh" # the report of each check
source "$(dirname "$0")/vino.sh"
installatore=$(ls "$WINDOWS"/aerolla-*-setup.exe 2> /dev/null | head -n 1)
[ -f "$installatore" ] || fatale "no installer in $WINDOWS (scripts/windows makes it)"
albero=$(ls -d "$WINDOWS"/pacco/aerolla-* | head -n 1)
dove="$WINEPREFIX/drive_c/Program Files/Aerolla"
menu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Aerolla"
chiave='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Aerolla'

vino "$installatore" /S < /dev/null > /dev/null 2>&1
controlla "the installer ends with status $?" test -d "$dove"
controlla "Program Files holds the zip's tree and the uninstaller" \
   diff -r -x uninstall.exe "$albero" "$dove"
controlla "the uninstaller is there" test -f "$dove/uninstall.exe"
for edizione in $("$EDIZIONI"); do
   titolo=$("$EDIZIONI" "$edizione" | sed -n 's/^titolo=//p')
   collegamento="$menu/$titolo.lnk"
   # A shortcut keeps its working folder as a UTF-16 string.
   controlla "the Start menu has \"$titolo\", started in $edizione's own folder" \
      grep -qF "C:\\Program Files\\Aerolla\\$edizione" <(strings -el "$collegamento" 2> /dev/null)
done
controlla "Windows lists Aerolla among installed programs" \
   vino reg query "$chiave" /v UninstallString < /dev/null > /dev/null 2>&1

# valore NAME: the uninstall entry's value NAME, as reg.exe shows it.
valore()
{
   vino reg query "$chiave" /v "$1" < /dev/null 2> /dev/null | senzacr |
      awk -v n="$1" '$1 == n { sub(/^ *[^ ]+ +[^ ]+ +/, ""); print }'
}
echo "The uninstall entry:"
vino reg query "$chiave" < /dev/null 2> /dev/null | senzacr | sed -n 's/^    /   /p'
prima=$("$EDIZIONI" | head -n 1)
controlla "the uninstall entry shows the icon of $prima.exe" \
   test "$(valore DisplayIcon)" = "\"C:\\Program Files\\Aerolla\\$prima\\$prima.exe\",0"
controlla "the uninstall entry names the version and who made it" \
   test "$(valore DisplayVersion)|$(valore Publisher)" = "$VERSIONE|The Aerolla developers"
stimato=$(($(valore EstimatedSize)))
misurato=$(du -sk --apparent-size "$dove" | cut -f1)
controlla "the uninstall entry's EstimatedSize, $stimato KiB, is what was installed ($misurato KiB)" \
   test "$stimato" -gt $((misurato * 9 / 10)) -a "$stimato" -lt $((misurato * 11 / 10))
# the home page the Windows build was given, if any
sito=$(sed -n 's/^AEROLLA_SITO:STRING=//p' "$WINDOWS/CMakeCache.txt")
if [ -n "$sito" ]; then
   controlla "the uninstall entry links the home page $sito" test "$(valore URLInfoAbout)" = "$sito"
else
   controlla "no home page was given: the uninstall entry names none" test -z "$(valore URLInfoAbout)"
fi

# The smallest edition played from where the installer put it.
mini=$("$EDIZIONI" | tail -n 1)
"$PYTHON" "$(dirname "$0")/../collaudo" windows "$BUILD" "$dove" "$mini" || guasto=1

# The uninstaller copies itself away and returns at once: wait for it.
vino "$dove/uninstall.exe" /S < /dev/null > /dev/null 2>&1
for ((i = 0; i < 300 && ${#dove} > 0; i++)); do
   [ -e "$dove" ] || [ -e "$menu" ] || break
   sleep 0.1
done
controlla "uninstalling leaves nothing in Program Files" test ! -e "$dove"
controlla "uninstalling leaves nothing in the Start menu" test ! -e "$menu"
vino reg query "$chiave" < /dev/null > /dev/null 2>&1
controlla "uninstalling takes Aerolla off the list of installed programs" test $? -ne 0
fine
