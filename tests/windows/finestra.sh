#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# One edition of the Windows zip in a window under Wine, in a private X
# server, started in its own folder as a double click starts it: the title
# (where the edition has one), SPACE, the ship where a new game puts it, the
# backdrop moving, the score line, the frame rate, ESC ending with status 0,
# and sound in the recording where the edition has sound.
#   finestra.sh EDITION    WINEPREFIX, WINDOWS, EDIZIONI, PUNTI (tests/finestra)
source "$(dirname "$0")/../finestra/comune.sh"
source "$(dirname "$0")/vino.sh"
qui=$(cd "$(dirname "$0")" && pwd)
edizione=$1

# The edition as the game's table describes it.
descrizione=$("$EDIZIONI" "$edizione") || fatale "no edition $edizione"
valore() { sed -n "s/^$1=//p" <<< "$descrizione"; }
larghezza=$(valore larghezza)
altezza=$(valore altezza)
passo=$(valore passoscroll)
xnave=$(valore xnave)
ynave=$(valore ynave)

# A prefix of the scenario's own, copied from the run's: Wine's desktop
# process belongs to the display of the first window its server opens, and
# each scenario has an X server of its own.
cp -a "$WINEPREFIX" "$LAVORO/prefisso"
export WINEPREFIX=$LAVORO/prefisso
pulisciwine()
{
   wineserver -k 2> /dev/null
   rm -rf "$WINEPREFIX"  # large, and the same as the run's
   pulisci
}
trap pulisciwine EXIT

unzip -q "$(ls "$WINDOWS"/aerolla-*-windows-x86_64.zip | head -n 1)" -d "$LAVORO/zip"
cartella=$(echo "$LAVORO"/zip/aerolla-*/"$edizione")
[ -f "$cartella/$edizione.exe" ] || fatale "no $edizione.exe in the zip"

# Wine's sound through the file device comes as 32-bit float, 48 kHz, stereo.
suono=$LAVORO/suono.raw
avviaxvfb 90 99
avvia "$edizione" "$cartella" "$(casaregistra "$suono")" "$qui/lancia.sh" \
   "ESEGUIBILE=$cartella/$edizione.exe"
gioco=$pid

# Allegro's automatic choice tries full-screen modes for some seconds first.
aspettafinestra "$larghezza" "$altezza" 60 || fatale "no ${larghezza}x$altezza window appeared"
ok "a ${larghezza}x$altezza window appeared"
controlla "the window is called $edizione" test -n "$(finestranominata "$edizione")"

if [ "$(valore partita)" = 1 ]; then
   aspettaquadro titolo "$cartella/presentazione.bmp" 30
   controlla "the title picture is on the screen ($d pixels differ)" test "$d" -lt 100
   tieni space 0.3
fi

# The ship where a new game puts it.
for ((i = 0; i < 50; i++)); do
   foto gioco1
   x=$(trovasprite "$LAVORO/gioco1.ppm" "$cartella/player.bmp" "$ynave")
   [ -n "$x" ] && break
   sleep 0.1
done
controlla "play is on: the ship is at ($xnave,$ynave) (found at x=${x:-none})" test "${x:-}" = "$xnave"

# Near the bottom the backdrop is all landscape, and in the first seconds of
# play the enemy keeps clear of it.
riga=$((altezza * 925 / 1000))
controllascorrimento "$riga"

if [ "$(valore partita)" = 1 ]; then
   (cd "$cartella" && "$PUNTI" "$edizione" "$LAVORO/punti.bmp") 2> "$LAVORO/punti.err" ||
      fatale "cannot draw the reference score line: $(cat "$LAVORO/punti.err")"
   misura=$(identify -format %wx%h "$LAVORO/punti.bmp")
   convert "$LAVORO/gioco1.ppm" -crop "$misura+$(valore punti | tr , +)" +repage "$LAVORO/punti-schermo.ppm"
   d=$(differenza "$LAVORO/punti-schermo.ppm" "$LAVORO/punti.bmp")
   controlla "the score line is the one the game draws ($d pixels differ)" test "$d" = 0
fi

# scorrimentopieno BEFORE AFTER Y: as scorrimento (tests/finestra), but
# every pixel of the row counts for every step tried, so that the enemy
# crossing the row lowers the share that matches without hiding the step.
scorrimentopieno()
{
   awk 'FNR == NR {a[n++] = $0; next} {b[m++] = $0}
        END {
           for (d = 0; d < n; d++) {
              k = 0
              for (x = 0; x < n; x++)
                 if (b[x] == a[(x + d) % n]) k++
              if (k > migliore) {migliore = k; passo = d}
           }
           printf "%d %.3f\n", passo, migliore / n
        }' <(riga "$1" "$3") <(riga "$2" "$3")
}

# adesso: the time in seconds, to the microsecond.
adesso() { date +%s.%6N; }

# misurafps NAME SECONDS: frames a second over SECONDS, from how far the
# backdrop slid between two screenshots (it slides the same step each frame);
# each screenshot is timed at the middle of its taking.
misurafps()
{
   local t0 t1 t2 t3 spostamento quota
   t0=$(adesso)
   foto "$1-a"
   t1=$(adesso)
   sleep "$2"
   t2=$(adesso)
   foto "$1-b"
   t3=$(adesso)
   read -r spostamento quota < <(scorrimentopieno "$LAVORO/$1-a.ppm" "$LAVORO/$1-b.ppm" "$riga")
   awk -v s="$spostamento" -v p="$passo" -v a="$t0" -v b="$t1" -v c="$t2" -v d="$t3" -v q="$quota" \
      'BEGIN {printf "%.1f %d %s\n", s / p / ((c + d) / 2 - (a + b) / 2), s, q}'
}

# Four seconds keep the slide within one screen width. The machine is shared:
# a measure outside the band is taken once more before it counts.
for prova in 1 2; do
   read -r fps spostamento quota < <(misurafps fps$prova 4)
   awk -v f="$fps" -v q="$quota" 'BEGIN {exit !(f >= 57 && f <= 63 && q >= 0.5)}' && break
   echo "measure $prova: $fps frames a second (slid $spostamento, match $quota)"
done
controlla "60 ± 3 frames a second under Wine: $fps (backdrop slid $spostamento pixels in 4 s, match $quota)" \
   awk -v f="$fps" -v q="$quota" 'BEGIN {exit !(f >= 57 && f <= 63 && q >= 0.5)}'

# ESC held a while: Wine hands the key's press and release to Allegro's
# input thread together when the machine is busy, and a frame between them
# must see it down.
tieni Escape 0.5
aspettafine "$gioco" 15
controlla "ESC ends the program with status 0 (got $esito)" test "$esito" = 0
controlla "the window is gone" finestrasparita "$larghezza" "$altezza"

# The sound Wine wrote: the tune (and cues) where the edition has sound.
if [ "$(valore suoni)" = 1 ]; then
   r=$(sox -t raw -r 48000 -e floating-point -b 32 -c 2 "$suono" -n stat 2>&1 |
      awk '/RMS +amplitude/ {print $3}')
   controlla "there is sound in the recording (RMS ${r:-none}, $(registrato "$suono") bytes)" \
      sopra "${r:-0}" 0.01
fi
fine
