#!/usr/bin/env bash
# What goes wrong on a player's machine: no display, a display that is not
# there, a folder without the game's files, no sound device. Each ends with
# a clear word on standard error: status 1 and no crash, or play in silence.
source "$(dirname "$0")/comune.sh"

# Status 1 and the words expected on standard error, in one line that
# starts with the program's name; no signal, no core dump.
finisceconerrore()
{
   local caso=$1 nome=$2 parole=$3
   aspettafine "$pid" 10
   controlla "$caso: status 1 (got $esito)" test "$esito" = 1
   controlla "$caso: says \"$parole\" on standard error" \
      grep -q "^$nome: .*$parole" "$LAVORO/$nome.err"
   if grep -qiE 'signal|segmentation|core dumped|abort' "$LAVORO/$nome.err"; then
      male "$caso: crashed: $(cat "$LAVORO/$nome.err")"
   fi
   grep -v "^ALSA lib" "$LAVORO/$nome.err" | sed "s/^/   said: /"
}

vuota=""
prenotavuota
avviaxvfb 90 99
casa=$(mktemp -d "$LAVORO/casa-XXXXXX")
altrove=$(mktemp -d "$LAVORO/altrove-XXXXXX")

for programma in "$PROGRAMMA" "$PROGRAMMA_MINI"; do
   nome=$(basename "$programma")
   cartella=$ASSETS/$nome

   avvia "$nome" "$cartella" "$casa" "$programma" -u DISPLAY
   finisceconerrore "$nome with no DISPLAY" "$nome" "display"

   avvia "$nome" "$cartella" "$casa" "$programma" DISPLAY="$vuota"
   finisceconerrore "$nome with DISPLAY=$vuota, where no server runs" "$nome" "display"

   avvia "$nome" "$altrove" "$casa" "$programma"
   finisceconerrore "$nome in a folder without its files" "$nome" "cannot load \".*\" from $altrove"
   nominato=$(sed -n 's/.*cannot load "\([^"]*\)".*/\1/p' "$LAVORO/$nome.err" | head -n 1)
   controlla "$nome in a folder without its files names one of them (\"$nominato\")" \
      test -n "$nominato" -a -f "$cartella/$nominato"
done

# No sound device: the default ALSA device names a card that is not there.
muta=$(mktemp -d "$LAVORO/casa-XXXXXX")
printf 'pcm.!default { type hw; card "nessuna" }\nctl.!default { type hw; card "nessuna" }\n' \
   > "$muta/.asoundrc"
cartella=$ASSETS/aerolla
avvia aerolla "$cartella" "$muta"
gioco=$pid
aspettafinestra 1024 768 || fatale "with no sound device no window appeared"
aspettaquadro titolo "$cartella/presentazione.bmp"
controlla "with no sound device the title is on the screen ($d pixels differ)" test "$d" -lt 100
tieni space 0.3
sleep 0.3
foto gioco
x=$(trovasprite "$LAVORO/gioco.ppm" "$cartella/player.bmp" 30)
controlla "with no sound device play goes on (the ship is at x=${x:-none})" test "${x:-}" = 10
tieni Escape 0.1
aspettafine "$gioco" 10
controlla "with no sound device ESC ends the program with status 0 (got $esito)" test "$esito" = 0
volte=$(grep -c 'playing in silence' "$LAVORO/aerolla.err")
controlla "with no sound device the program says once that it plays in silence ($volte times)" \
   test "$volte" = 1
grep 'playing in silence' "$LAVORO/aerolla.err"

fine
