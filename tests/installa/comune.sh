# Shared by the installation checks (sourced): a scratch folder, the report of
# each check, a private X server on :80..:89 and a run of an installed game.
set -uo pipefail

LAVORO=${LAVORO:-}  # the scratch folder (inizia makes it)
guasto=0            # set by any failed check
xvfb=""             # our X server

source "$(dirname "${BASH_SOURCE[0]}")/../verifiche.sh"

pulisci()
{
   [ -n "$xvfb" ] && kill "$xvfb" 2> /dev/null && wait "$xvfb" 2> /dev/null
   if [ "$guasto" = 0 ]; then
      rm -rf "$LAVORO"
   else
      echo "the installed trees and the programs' output are kept in $LAVORO"
   fi
}
# Makes the scratch folder, removed at the end unless a check failed.
inizia()
{
   LAVORO=$(mktemp -d /tmp/aerolla-installa-XXXXXX)
   export LAVORO
   trap pulisci EXIT
   trap 'exit 130' INT TERM
}

# --- an installed game -----------------------------------------------------------

# gioca COMANDO CARTELLA ESEGUIBILE NOME: starts the command a player types,
# from a folder with none of the game's files in it, and checks that the game
# runs in CARTELLA as the program ESEGUIBILE, opens its window NOME, and ends
# cleanly (status 0) on SPACE (past the title) and ESC, as a player leaves it.
# A game that could not load its files from its folder ends with status 1.
gioca()
{
   local comando=$1 cartella=$2 eseguibile=$3 nome=$4
   local uscita="$LAVORO/$nome.out" pid i finestra="" stato
   (cd "$LAVORO" && exec "$comando") > "$uscita" 2>&1 &
   pid=$!
   for ((i = 0; i < 1200; i++)); do
      vivo "$pid" || break
      finestra=$(xdotool search --name "^$nome\$" 2> /dev/null | head -1)
      [ -n "$finestra" ] && break
      sleep 0.05
   done
   if [ -z "$finestra" ]; then
      kill "$pid" 2> /dev/null
      wait "$pid" 2> /dev/null
      male "$comando opens the window \"$nome\" (output: $(tr '\n' ' ' < "$uscita"))"
      return
   fi
   controlla "$comando runs in $cartella" test "$(readlink "/proc/$pid/cwd")" = "$cartella"
   controlla "$comando runs $eseguibile" test "$(readlink "/proc/$pid/exe")" = "$eseguibile"
   xdotool keydown space
   xdotool keydown Escape
   for ((i = 0; i < 1200; i++)); do
      vivo "$pid" || break
      sleep 0.05
   done
   xdotool keyup Escape
   xdotool keyup space
   if vivo "$pid"; then
      kill "$pid" 2> /dev/null
      wait "$pid" 2> /dev/null
      male "$comando ends on ESC"
      return
   fi
   wait "$pid"
   stato=$?
   controlla "$comando plays and ends cleanly (status $stato; output: $(grep -v '^ALSA lib' "$uscita" | tr '\n' ' '))" \
      test "$stato" = 0
}
