#!/usr/bin/env bash
# The mini edition in a real window: 320x200, play at once with no title,
# the landscape sliding, no sound at all, ESC out. Then a second run closed
# from the window's close button in the middle of play.
source "$(dirname "$0")/comune.sh"

cartella=$ASSETS/aerolla-mini
suono=$LAVORO/suono.raw
avviaxvfb 90 99
avvia aerolla-mini "$cartella" "$(casaregistra "$suono")"
gioco=$pid

aspettafinestra 320 200 || fatale "no 320x200 window appeared"
ok "a 320x200 window appeared"
controlla "the window is called aerolla-mini" test -n "$(finestranominata aerolla-mini)"

# Play starts at once: the ship is there and the landscape slides.
for ((i = 0; i < 50; i++)); do
   foto gioco1
   x=$(trovasprite "$LAVORO/gioco1.ppm" "$cartella/player.bmp" 30)
   [ -n "$x" ] && break
   sleep 0.1
done
controlla "play starts with no title: the ship is at (10,30) (found at x=${x:-none})" \
   test "${x:-}" = 10
# Below the lowest the enemy flies, row 185 is landscape only.
controllascorrimento 185 0.3

controllaesc 320 200
if [ -e "$suono" ]; then
   massimo=$(sox -t raw -r 44100 -e unsigned -b 16 -c 2 "$suono" -n stat 2>&1 |
      awk '/Maximum amplitude/ {print $3}')
   controlla "the sound device got only silence (peak $massimo)" test "$massimo" = 0.000000
else
   ok "the sound device was never opened"
fi

# The close button ends play, status 0.
avvia chiusa "$cartella" "$(casaregistra "$LAVORO/chiusa.raw")"
gioco=$pid
aspettafinestra 320 200 || fatale "no window appeared in the second run"
sleep 0.5
nominata=$(finestranominata aerolla-mini)
[ -n "$nominata" ] || fatale "no window called aerolla-mini to close"
"$CHIUDI" "$nominata" || fatale "cannot send WM_DELETE_WINDOW"
aspettafine "$gioco" 10
controlla "the close button ends play with status 0 (got $esito)" test "$esito" = 0
controlla "the window is gone after the close button" finestrasparita 320 200

fine
