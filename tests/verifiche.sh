# Shared by the scenarios that run the real programs (sourced): the report
# of each check and a private X server. The sourcing script keeps `guasto`,
# `xvfb` and `LAVORO` and stops its server at the end.

ok() { echo "ok: $* [${SECONDS}s]"; }
# A check that failed: the scenario goes on to show what else holds.
male()
{
   echo "FAIL: $*"
   guasto=1
}
# A check the rest of the scenario cannot go on without.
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


# True while process $1 runs (a finished child waiting to be reaped does not).
vivo()
{
   local pid stato resto
   [ -r "/proc/$1/stat" ] || return 1
   read -r pid stato resto < "/proc/$1/stat" || return 1
   stato=${resto%%[[:space:]]*}
   [ "$stato" != Z ]
}

# True when something answers on display $1.
risponde() { xwininfo -display "$1" -root > /dev/null 2>&1; }

# avviaxvfb FIRST LAST: starts Xvfb on the first free display of
# :FIRST..:LAST and points DISPLAY at it, waiting a minute at most for one to
# come free. Xvfb takes the display's lock
# file itself, atomically, and gives up when another server holds it; the
# server is ours once the lock names it.
avviaxvfb()
{
   local n scadenza=$((SECONDS + 60))
   while ((SECONDS < scadenza)); do
      for ((n = $1; n <= $2; n++)); do
         avviaxvfbsu "$n" && return 0
      done
      sleep 1
   done
   fatale "no free X display in :$1..:$2"
}

# Tries display :$1; true once the server there is ours.
avviaxvfbsu()
{
   local n=$1 i
   risponde ":$n" && return 1
   # -noreset: without it the server starts over whenever its last client
   # leaves, and a program connecting meanwhile is turned away.
   Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp -noreset > "$LAVORO/xvfb-$n.log" 2>&1 &
   xvfb=$!
   for ((i = 0; i < 200; i++)); do
      vivo "$xvfb" || break
      if [ "$(tr -d ' \n' 2> /dev/null < "/tmp/.X$n-lock")" = "$xvfb" ] && risponde ":$n"; then
         vivo "$xvfb" || break
         export DISPLAY=":$n"
         echo "X server :$n ready [${SECONDS}s]"
         return 0
      fi
      sleep 0.05
   done
   kill "$xvfb" 2> /dev/null
   wait "$xvfb" 2> /dev/null
   xvfb=""
   return 1
}
