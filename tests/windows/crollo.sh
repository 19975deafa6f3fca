#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A Windows program that crashes, under the test prefix's Wine: it must end
# by itself, told as a crash, with Wine's backtrace, not wait on a crash
# dialog that nobody clicks, which would make a crash in any scenario look
# like a hang. The program is built here with the cross compiler.
set -uo pipefail
source "$(dirname "$0")/vino.sh"
source "$(dirname "$0")/../verifiche.sh" # the report of each check
lavoro=$(mktemp -d /tmp/aerolla-crollo-XXXXXX)
trap 'rm -rf "$lavoro"' EXIT

# A prefix of its own (copied from the run's) on a display of its own, where
# a dialog could open.
cp -a "$WINEPREFIX" "$lavoro/prefisso"
export WINEPREFIX=$lavoro/prefisso
trap 'wineserver -k 2> /dev/null; rm -rf "$lavoro"' EXIT

x86_64-w64-mingw32-g++ -O0 -static -o "$lavoro/crollo.exe" "$(dirname "$0")/crollo.cpp" \
   || fatale "the crashing program builds"
# Wine's own debugger writes the backtrace: let its channel through.
WINEDEBUG=-all,+winedbg timeout 120 xvfb-run -a -s "-screen 0 1024x768x24" wine "$lavoro/crollo.exe" > "$lavoro/out" 2> "$lavoro/err"
stato=$?
controlla "the crash ends the program by itself (status $stato, not the timeout's 124)" \
   test "$stato" -ne 124
# The status is not the crash's to tell: Wine 8 ends a crashed program with
# the exception's code (5, of 0xc0000005) or, about one run in four, when
# its debugger's end of the process wins the race, with 0. Wine's own line
# says it was a crash every time.
controlla "Wine says it was a crash" grep -q "Unhandled page fault" "$lavoro/err"
controlla "it ran up to the crash" grep -q "about to crash" "$lavoro/out"
controlla "Wine's backtrace is on its output" grep -qi "backtrace" "$lavoro/out" "$lavoro/err"
fine
