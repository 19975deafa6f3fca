#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# aerolla-replay as the tests run it, played by the Windows build under Wine,
# with the Linux replay played on the same script beside it: their outputs
# must agree line for line, but for the line endings. Passes on the Windows
# replay's output and status; a difference ends with status 97.
#   REPLAY_WINDOWS  aerolla-replay.exe
#   REPLAY_LINUX    the native replay; empty to play the Windows one alone
set -uo pipefail
source "$(dirname "$0")/vino.sh"
lavoro=$(mktemp -d /tmp/aerolla-wine-XXXXXX)
trap 'rm -rf "$lavoro"' EXIT
cat > "$lavoro/in"
vino "$REPLAY_WINDOWS" "$@" < "$lavoro/in" > "$lavoro/w.out" 2> "$lavoro/w.err"
stato=$?
senzacr < "$lavoro/w.out"
senzacr < "$lavoro/w.err" >&2
[ -n "$REPLAY_LINUX" ] || exit "$stato"
"$REPLAY_LINUX" "$@" < "$lavoro/in" > "$lavoro/l.out" 2> /dev/null
if ! senzacr < "$lavoro/w.out" | cmp -s - "$lavoro/l.out"; then
   echo "the Windows replay's output differs from the Linux replay's:" >&2
   senzacr < "$lavoro/w.out" | diff - "$lavoro/l.out" | head -n 6 >&2
   exit 97
fi
exit "$stato"
