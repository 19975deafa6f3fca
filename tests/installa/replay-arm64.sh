#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# aerolla-replay as the tests run it, played by the arm64 build under
# qemu-user, with the native replay played on the same script beside it:
# their outputs must agree line for line. Passes on the arm64 replay's output
# and status; a difference ends with status 97.
#   REPLAY_ARM64  the arm64 aerolla-replay    RADICE_ARM64  the arm64 root it
#                 runs in (its libraries)     REPLAY_LINUX  the native replay
set -uo pipefail
lavoro=$(mktemp -d /tmp/aerolla-arm64-XXXXXX)
trap 'rm -rf "$lavoro"' EXIT
cat > "$lavoro/in"
QEMU_LD_PREFIX="$RADICE_ARM64" LD_LIBRARY_PATH=/usr/lib/aarch64-linux-gnu \
   qemu-aarch64-static "$REPLAY_ARM64" "$@" < "$lavoro/in" > "$lavoro/a.out" 2> "$lavoro/a.err"
stato=$?
cat "$lavoro/a.out"
cat "$lavoro/a.err" >&2
"$REPLAY_LINUX" "$@" < "$lavoro/in" > "$lavoro/l.out" 2> /dev/null
if ! cmp -s "$lavoro/a.out" "$lavoro/l.out"; then
   echo "the arm64 replay's output differs from the native replay's:" >&2
   diff "$lavoro/a.out" "$lavoro/l.out" | head -n 6 >&2
   exit 97
fi
exit "$stato"
