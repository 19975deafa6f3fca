#!/usr/bin/env bash
# The full edition in a real window, as a player meets it: the title, ESC
# that does nothing there, SPACE into play, the score line, the ship steered
# right, a missile fired, the backdrop moving, ESC out; the tune and the fire
# cue in the sound it makes. Then a second run closed from the window's
# close button while the title waits.
source "$(dirname "$0")/comune.sh"

cartella=$ASSETS/aerolla
suono=$LAVORO/suono.raw
avviaxvfb 90 99
avvia aerolla "$cartella" "$(casaregistra "$suono")"
gioco=$pid

aspettafinestra 1024 768 || fatale "no 1024x768 window appeared"
ok "a 1024x768 window appeared"
controlla "the window is called aerolla" test -n "$(finestranominata aerolla)"

# The title is the title picture, and ESC leaves it there.
aspettaquadro titolo "$cartella/presentazione.bmp"
controlla "the title picture is on the screen ($d pixels differ)" test "$d" -lt 100
tieni Escape 0.1
sleep 0.5
vivo "$gioco" || fatale "ESC at the title ended the program"
foto dopoesc
d=$(differenza "$LAVORO/dopoesc.ppm" "$cartella/presentazione.bmp")
controlla "after ESC at the title the program still shows the title ($d pixels differ)" \
   test "$d" -lt 100

# The tune plays from the start.
primadelgioco=$(registrato "$suono")
r=$(rms "$suono" 0 "$primadelgioco")
controlla "the tune plays at the title (RMS $r)" sopra "${r:-0}" 0.01
tuttotitolo=$(forte "$suono" 0 "$primadelgioco")

# SPACE starts play.
tieni space 0.3
iniziogioco=$(date +%s%N)
sleep 0.3
foto gioco1
d=$(differenza "$LAVORO/gioco1.ppm" "$cartella/presentazione.bmp")
controlla "SPACE leaves the title ($d pixels differ from it)" test "$d" -gt 100000

# The score line: the game's own drawing of it, in its deep blue.
(cd "$cartella" && "$PUNTI" aerolla "$LAVORO/punti.bmp") 2> "$LAVORO/punti.err" ||
   fatale "cannot draw the reference score line: $(cat "$LAVORO/punti.err")"
misura=$(identify -format %wx%h "$LAVORO/punti.bmp")
convert "$LAVORO/gioco1.ppm" -crop "$misura+1+1" +repage "$LAVORO/punti-schermo.ppm"
d=$(differenza "$LAVORO/punti-schermo.ppm" "$LAVORO/punti.bmp")
controlla "the score line at (1,1) is the one the game draws ($d pixels differ)" test "$d" = 0
blu=$(convert "$LAVORO/punti-schermo.ppm" -fill white +opaque '#0000D7' -fill black -opaque '#0000D7' \
   -format '%[fx:int(w*h*(1-mean)+0.5)]' info:)
controlla "the score line has $blu pixels of colour #0000D7" test "$blu" -gt 100

# The ship where a new game puts it.
x0=$(trovasprite "$LAVORO/gioco1.ppm" "$cartella/player.bmp" 30)
controlla "the ship is at (10,30) (found at x=${x0:-none})" test "${x0:-}" = 10

# The backdrop slides between two screenshots a moment apart.
# Row 688 is all landscape, and the ship and the enemy keep clear of it in the
# first seconds of play.
controllascorrimento 688

# Right held moves the ship, to a place the replay says the ship can be.
posti=$(cd "$cartella" && { echo S; yes R | head -n 200; } | "$REPLAY" aerolla |
   sed -n 's/.* x=\([0-9]*\) y=30 .*/\1/p' | sort -un)
tieni Right 0.4
foto destra
x1=$(trovasprite "$LAVORO/destra.ppm" "$cartella/player.bmp" 30)
controlla "holding Right moved the ship right along y=30 (from x=${x0:-?} to x=${x1:-none})" \
   test "${x1:-0}" -gt "${x0:-10}"
controlla "x=${x1:-none} is a place the replay reaches holding Right" \
   grep -qx "${x1:-none}" <<< "$posti"

# The first missile of a game leaves at once with the SPACE that started it;
# wait for it to be gone, then fire one from the ship's nose.
while (($(date +%s%N) - iniziogioco < 2000000000)); do sleep 0.05; done
primadelfuoco=$(registrato "$suono")
tieni space 0.1
foto fuoco
# The missile flies along the line of the ship's nose, 40 below its top.
xs=$(trovasprite "$LAVORO/fuoco.ppm" "$cartella/player.bmp" 30 40)
xm=$(trovasprite "$LAVORO/fuoco.ppm" "$cartella/missile.bmp" 70)
controlla "after SPACE the missile flies ahead of the ship (ship x=${xs:-none}, missile x=${xm:-none})" \
   test -n "$xs" -a "${xm:-0}" -ge $((${xs:-0} + 150)) -a $(((${xm:-1} - ${xs:-0} - 150) % 10)) = 0

sleep 0.5
fuoco=$(forte "$suono" "$primadelfuoco" "$(registrato "$suono")")
controlla "after SPACE the fire cue sounds (loudest 0.2 s: $fuoco; at the title: $tuttotitolo)" \
   sopra "$fuoco" "$(awk -v t="$tuttotitolo" 'BEGIN {print 1.5 * t}')"

# ESC in play ends the run cleanly and takes the window away.
controllaesc 1024 768
grep -v '^ALSA lib' "$LAVORO/aerolla.err" | grep -q . &&
   male "the program said on standard error: $(cat "$LAVORO/aerolla.err")"

# The close button ends the program at the title, status 0.
avvia chiusa "$cartella" "$(casaregistra "$LAVORO/chiusa.raw")"
gioco=$pid
aspettafinestra 1024 768 || fatale "no window appeared in the second run"
aspettaquadro titolo2 "$cartella/presentazione.bmp" || fatale "no title in the second run"
nominata=$(finestranominata aerolla)
[ -n "$nominata" ] || fatale "no window called aerolla to close"
"$CHIUDI" "$nominata" || fatale "cannot send WM_DELETE_WINDOW"
aspettafine "$gioco" 10
controlla "the close button ends the program at the title with status 0 (got $esito)" \
   test "$esito" = 0
controlla "the window is gone after the close button" finestrasparita 1024 768

fine
