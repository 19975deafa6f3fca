#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Random play through the Windows replay under Wine, every edition: seeded
# key scripts from the soak (held keys of random length, no ESC), each output
# equal line for line to the Linux replay's (replay-wine.sh compares them).
#   casuali.sh LOOKS [--no-pixels] SEED...
#                          REPLAY_WINDOWS, REPLAY_LINUX, SOAK, ASSETS, EDIZIONI
set -uo pipefail
source "$(dirname "$0")/../verifiche.sh" # the report of each check
qui=$(cd "$(dirname "$0")" && pwd)
lavoro=$(mktemp -d /tmp/aerolla-casuali-XXXXXX)
trap 'rm -rf "$lavoro"' EXIT
sguardi=$1
shift
opzioni=()
[ "${1:-}" = --no-pixels ] && opzioni=("$1") && shift

for edizione in $("$EDIZIONI"); do
   for seme in "$@"; do
      "$SOAK" --script "$seme" "$sguardi" > "$lavoro/in"
      if (cd "$ASSETS/$edizione" && "$qui/replay-wine.sh" "$edizione" "${opzioni[@]}" < "$lavoro/in" \
         > "$lavoro/out" 2> "$lavoro/err"); then
         fotogrammi=$(grep -c '^frame=' "$lavoro/out")
         # Game overs and titles take some of the looks, never most.
         controlla "$edizione, seed $seme: $fotogrammi frames as on Linux" \
            test "$fotogrammi" -gt $((sguardi / 2))
      else
         male "$edizione, seed $seme: $(cat "$lavoro/err")"
      fi
   done
done
fine
