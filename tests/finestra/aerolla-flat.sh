#!/usr/bin/env bash
# The flat edition in a real window: the title, SPACE into play over the
# opaque landscape, the landscape sliding, ESC out.
source "$(dirname "$0")/comune.sh"

cartella=$ASSETS/aerolla-flat
avviaxvfb 90 99
avvia aerolla-flat "$cartella" "$(casaregistra "$LAVORO/suono.raw")"
gioco=$pid

aspettafinestra 1024 768 || fatale "no 1024x768 window appeared"
ok "a 1024x768 window appeared"
controlla "the window is called aerolla-flat" test -n "$(finestranominata aerolla-flat)"
aspettaquadro titolo "$cartella/presentazione.bmp"
controlla "the title picture is on the screen ($d pixels differ)" test "$d" -lt 100

tieni space 0.3
sleep 0.3
foto gioco1
d=$(differenza "$LAVORO/gioco1.ppm" "$cartella/presentazione.bmp")
controlla "SPACE leaves the title ($d pixels differ from it)" test "$d" -gt 100000
x=$(trovasprite "$LAVORO/gioco1.ppm" "$cartella/player.bmp" 30)
controlla "the ship is at (10,30) (found at x=${x:-none})" test "${x:-}" = 10

# Row 688 is all landscape, and the ship and the enemy keep clear of it in the
# first seconds of play.
controllascorrimento 688

controllaesc 1024 768

fine
