# Shared by the window scenarios (sourced): a private X server, the
# program's window, keys, screenshots, rows of pixels and the sound recording.
#
# From the environment (tests/finestra/CMakeLists.txt sets them):
#   PROGRAMMA  the program under test     ASSETS  the build's asset folders
#   REPLAY     the headless replay        CHIUDI  sends WM_DELETE_WINDOW
#   PUNTI      draws the score line of a new game
set -uo pipefail

LAVORO=$(mktemp -d /tmp/aerolla-finestra-XXXXXX)
guasto=0        # set by any failed check
xvfb=""         # our X server
vuoto=""        # the lock file that keeps a display number empty
giochi=()       # every program started, to stop at the end

pulisci()
{
   local p
   for p in "${giochi[@]}"; do
      kill "$p" 2> /dev/null && wait "$p" 2> /dev/null
   done
   [ -n "$xvfb" ] && kill "$xvfb" 2> /dev/null && wait "$xvfb" 2> /dev/null
   [ -n "$vuoto" ] && rm -f "$vuoto"
   if [ "$guasto" = 0 ]; then
      rm -rf "$LAVORO"
   else
      echo "screenshots, recordings and program output are kept in $LAVORO"
   fi
}
trap pulisci EXIT
trap 'exit 130' INT TERM

source "$(dirname "${BASH_SOURCE[0]}")/../verifiche.sh"

for comando in Xvfb xdotool xwininfo import compare convert identify sox od; do
   command -v "$comando" > /dev/null || fatale "$comando is missing (scripts/installa test installs it)"
done


# --- the X server --------------------------------------------------------------

# Sets `vuota` to a display of :90..:99 that has no server and keeps it so:
# a lock file naming this script stops any X server from taking the number.
prenotavuota()
{
   local n scadenza=$((SECONDS + 60))
   while ((SECONDS < scadenza)); do
      for n in 99 98 97 96 95 94 93 92 91 90; do
         if (set -o noclobber && printf '%10d\n' $$ > "/tmp/.X$n-lock") 2> /dev/null; then
            vuoto="/tmp/.X$n-lock"
            if ! risponde ":$n"; then
               vuota=":$n"
               return 0
            fi
            rm -f "$vuoto"  # a server that keeps no lock file is there
            vuoto=""
         fi
      done
      sleep 1
   done
   fatale "no display number in :90..:99 to keep empty"
}

# --- the program ------------------------------------------------------------------


# avvia NAME FOLDER HOME [PROGRAM [ENV...]]: starts the program in FOLDER with
# HOME and the changes ENV to its environment (as env takes them), its output
# in $LAVORO/NAME.out and .err; sets `pid`.
avvia()
{
   local nome=$1 cartella=$2 casa=$3 programma=${4:-$PROGRAMMA}
   shift $(($# < 4 ? $# : 4))
   (cd "$cartella" && HOME=$casa exec env "$@" "$programma") > "$LAVORO/$nome.out" \
      2> "$LAVORO/$nome.err" < /dev/null &
   pid=$!
   giochi+=("$pid")
}

# aspettafine PID SECONDS: waits for the program to end; sets `esito` to its
# exit status, or to "running" if it is still going after SECONDS.
aspettafine()
{
   local i
   for ((i = 0; i < $2 * 20; i++)); do
      vivo "$1" || break
      sleep 0.05
   done
   if vivo "$1"; then
      esito=running
   else
      wait "$1"
      esito=$?
      # Reaped: its number may go to another process from now on.
      local p resto=()
      for p in "${giochi[@]}"; do
         [ "$p" != "$1" ] && resto+=("$p")
      done
      giochi=("${resto[@]}")
   fi
}

# A private HOME whose ALSA default device writes the sound to $1 as raw
# unsigned 16-bit stereo at 44.1 kHz.
casaregistra()
{
   local casa
   casa=$(mktemp -d "$LAVORO/casa-XXXXXX")
   printf 'pcm.!default { type file; slave.pcm "null"; file "%s"; format "raw" }\n' "$1" \
      > "$casa/.asoundrc"
   echo "$casa"
}

# --- the window -----------------------------------------------------------------------

# aspettafinestra W H [SECONDS]: waits (20 s unless told) for a viewable
# window of W x H, the program's picture, and sets `finestra` to it; false if
# none came.
aspettafinestra()
{
   local w scadenza=$((SECONDS + ${3:-20}))
   finestra=""
   while ((SECONDS < scadenza)); do
      for w in $(xwininfo -root -tree 2> /dev/null | awk -v g="$1x$2+" 'index($0, g) {print $1}'); do
         if xwininfo -id "$w" 2> /dev/null | grep -q 'Map State: IsViewable'; then
            finestra=$w
            xdotool mousemove $(xwininfo -id "$w" | awk '
               /Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
               /Width/ {w = $NF} /Height/ {h = $NF} END {print x + int(w / 2), y + int(h / 2)}')
            return 0
         fi
      done
      sleep 0.1
   done
   return 1
}

# True while some viewable window of W x H is on the display.
finestravisibile()
{
   local w
   for w in $(xwininfo -root -tree 2> /dev/null | awk -v g="$1x$2+" 'index($0, g) {print $1}'); do
      xwininfo -id "$w" 2> /dev/null | grep -q 'Map State: IsViewable' && return 0
   done
   return 1
}

# True once no viewable window of W x H is left, within 5 s (the server
# takes a program's windows away once it has seen the program go).
finestrasparita()
{
   local scadenza=$((SECONDS + 5))
   while finestravisibile "$@"; do
      ((SECONDS < scadenza)) || return 1
      sleep 0.1
   done
}

# The window that carries the program's name, as a window manager would
# title it, or nothing.
finestranominata() { xdotool search --name "^$1\$" 2> /dev/null | head -n 1; }

# foto NAME: a screenshot of the program's picture, $LAVORO/NAME.ppm.
foto() { import -window "$finestra" -depth 8 "$LAVORO/$1.ppm"; }

# aspettaquadro NAME PICTURE [SECONDS]: takes screenshots NAME until one shows
# PICTURE (the program draws it a moment after the window maps), for 20 s
# unless told; sets `d` to how many pixels the last one differs in.
aspettaquadro()
{
   local scadenza=$((SECONDS + ${3:-20}))
   while ((SECONDS < scadenza)); do
      foto "$1"
      d=$(differenza "$LAVORO/$1.ppm" "$2")
      [ "$d" -lt 100 ] 2> /dev/null && return 0
      sleep 0.2
   done
   return 1
}

# tieni KEY SECONDS: holds a key down, long enough for frames to see it.
tieni()
{
   xdotool keydown "$1"
   sleep "$2"
   xdotool keyup "$1"
}

# How many pixels two pictures differ in, beyond a small tolerance.
differenza() { compare -metric AE -fuzz 1% "$1" "$2" null: 2>&1; }

# --- rows of pixels ---------------------------------------------------------------------

# riga PICTURE Y: the picture's row Y, one "r,g,b" pixel a line.
riga()
{
   convert "$1" -crop "$(identify -format %w "$1")x1+0+$2" +repage -depth 8 rgb:- |
      od -An -v -tu1 -w3 | awk '{print $1 "," $2 "," $3}'
}

# The row of a sprite with the most drawn (not magenta) pixels, among its
# first $2 rows if given.
rigapiena()
{
   convert "$1" -depth 8 rgb:- | od -An -v -tu1 -w3 |
      awk -v w="$(identify -format %w "$1")" -v fino="${2:-100000}" '
         ($1 != 255 || $2 != 0 || $3 != 255) && NR <= fino * w {n[int((NR - 1) / w)]++}
         END {for (y in n) if (n[y] > m) {m = n[y]; r = y}; print r}'
}

# trovasprite PICTURE SPRITE Y [ROWS]: the x at which the sprite is drawn with
# its top at Y in the picture, matching every drawn pixel of its fullest row
# (of its first ROWS, to keep clear of what may be drawn over the rest);
# nothing if it is not there.
trovasprite()
{
   local r
   r=$(rigapiena "$2" "${4:-}")
   awk 'FNR == NR {s[n++] = $0; next} {c[m++] = $0}
        END {
           for (x = 0; x + n <= m; x++) {
              for (i = 0; i < n; i++)
                 if (s[i] != "255,0,255" && c[x + i] != s[i])
                    break
              if (i == n) {print x; exit}
           }
        }' <(riga "$2" "$r") <(riga "$1" $(($3 + r)))
}

# scorrimento BEFORE AFTER Y: by how many pixels row Y of the backdrop moved
# left between two pictures (content wraps round, as the strip does), and
# the share of the row that then matches: "0 1.000" if it stood still.
scorrimento()
{
   awk 'FNR == NR {a[n++] = $0; next} {b[m++] = $0}
        END {
           for (d = 0; d < n; d++) {
              k = 0
              for (x = 0; x < n && x - k < n / 100; x++)
                 if (b[x] == a[(x + d) % n]) k++
              if (k > migliore) {migliore = k; passo = d}
           }
           printf "%d %.3f\n", passo, migliore / n
        }' <(riga "$1" "$3") <(riga "$2" "$3")
}

# --- sound ------------------------------------------------------------------------------------

# Bytes of the recording so far; the sound is written faster than it plays,
# so this marks a moment of the run in the recording.
registrato() { stat -c %s "$1" 2> /dev/null || echo 0; }

# forte FILE FROM TO: the loudest 0.2 s of the recording between two byte
# marks, as RMS amplitude (0 to 1), in steps of 0.05 s.
forte()
{
   local da a
   da=$(awk -v b="$2" 'BEGIN {printf "%.4f", b / 176400}')
   a=$(awk -v b="$3" 'BEGIN {printf "%.4f", b / 176400}')
   sox -t raw -r 44100 -e unsigned -b 16 -c 2 "$1" -t raw -e signed -b 16 -c 1 - \
      trim "$da" "=$a" 2> /dev/null | od -An -v -td2 -w2 |
      awk '{s += $1 * $1; if (++n == 2205) {q[k++] = s; s = n = 0}}
           END {
              for (i = 0; i + 4 <= k; i++) {
                 t = q[i] + q[i + 1] + q[i + 2] + q[i + 3]
                 if (t > m) m = t
              }
              printf "%.4f\n", sqrt(m / 8820) / 32768
           }'
}

# rms FILE FROM TO: the RMS amplitude of the recording between two byte marks.
rms()
{
   local da a
   da=$(awk -v b="$2" 'BEGIN {printf "%.4f", b / 176400}')
   a=$(awk -v b="$3" 'BEGIN {printf "%.4f", b / 176400}')
   sox -t raw -r 44100 -e unsigned -b 16 -c 2 "$1" -n trim "$da" "=$a" stat 2>&1 |
      awk '/RMS +amplitude/ {print $3}'
}

# sopra A B: true when the number A is greater than B (decimals too).
sopra() { awk -v a="$1" -v b="$2" 'BEGIN {exit !(a > b)}'; }

# --- checks every scenario makes --------------------------------------------------

# Takes screenshot gioco2 a moment after gioco1 and checks that row $1, which
# holds backdrop only, is gioco1's row slid to the left.
controllascorrimento()
{
   local riga=$1 passo quota
   sleep "${2:-0.2}"
   foto gioco2
   read -r passo quota < <(scorrimento "$LAVORO/gioco1.ppm" "$LAVORO/gioco2.ppm" "$riga")
   controlla "the backdrop slid: row $riga is the earlier one moved $passo pixels left (match $quota)" \
      test "$passo" -gt 0 -a "$quota" = 1.000
}

# ESC ends the program with status 0 and its $1 by $2 window goes away.
controllaesc()
{
   tieni Escape 0.1
   aspettafine "$gioco" 10
   controlla "ESC ends the program with status 0 (got $esito)" test "$esito" = 0
   controlla "the window is gone" finestrasparita "$1" "$2"
}
