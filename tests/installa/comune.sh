# Shared by the installation checks (sourced): a scratch folder, the report of
# each check, a private X server on :80..:89 and a run of an installed game.
set -uo pipefail

LAVORO=${LAVORO:-}  # the scratch folder (inizia makes it)
guasto=0            # set by any failed check
xvfb=""             # our X server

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

ok() { echo "ok: $*"; }
# A check that failed: the rest still runs, to show what else holds.
male()
{
   echo "FAIL: $*"
   guasto=1
}
# A check the rest cannot go on without.
fatale()
{
   male "$@"
   exit 1
}
controlla()
{
   local messaggio=$1
   shift
   if "$@"; then ok "$messaggio"; else male "$messaggio"; fi
}
fine()
{
   [ "$guasto" = 0 ] && echo "all checks passed" && exit 0
   exit 1
}

# --- the X server ------------------------------------------------------------

risponde() { xwininfo -display "$1" -root > /dev/null 2>&1; }
vivo() { kill -0 "$1" 2> /dev/null; }

# Starts Xvfb on the first free display of :80..:89 and points DISPLAY at it.
# Xvfb takes the display's lock itself and gives up when another server holds
# it; the display is ours once its lock names our server.
avviaxvfb()
{
   local n i
   for n in 80 81 82 83 84 85 86 87 88 89; do
      risponde ":$n" && continue
      Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp > "$LAVORO/xvfb-$n.log" 2>&1 &
      xvfb=$!
      for ((i = 0; i < 400; i++)); do
         vivo "$xvfb" || break
         if [ "$(tr -d ' \n' 2> /dev/null < "/tmp/.X$n-lock")" = "$xvfb" ] && risponde ":$n"; then
            export DISPLAY=":$n"
            return 0
         fi
         sleep 0.05
      done
      kill "$xvfb" 2> /dev/null
      wait "$xvfb" 2> /dev/null
      xvfb=""
   done
   fatale "no X server could be started on :80..:89"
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
