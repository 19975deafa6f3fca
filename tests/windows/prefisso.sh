#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Makes the run's Wine prefix once, before every Windows scenario: Wine's
# first start builds it (about 15 s). Direct3D draws through GDI there: on
# Xvfb its OpenGL renderer is a software rasteriser, and one 1024x768 blit
# cost 26 ms. The wine server stays up for the run (windows.fine stops it).
set -euo pipefail
source "$(dirname "$0")/vino.sh"
wineserver -k 2> /dev/null || true
rm -rf "$WINEPREFIX"
mkdir -p "$WINEPREFIX"
DISPLAY= wineboot -i > /dev/null 2>&1
wine reg add 'HKCU\Software\Wine\Direct3D' /v renderer /t REG_SZ /d gdi /f > /dev/null
# A crash under test ends with Wine's backtrace on standard error and a
# failed status, never with a dialog that waits for a click (crollo.sh).
wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f > /dev/null
# The server writes the registry out as it ends: the window scenarios copy
# the prefix from the disk.
wineserver -k
wineserver -w
grep -q '"renderer"="gdi"' "$WINEPREFIX/user.reg"
grep -q '"ShowCrashDialog"=dword:00000000' "$WINEPREFIX/user.reg"
# The server and the services it starts outlive the script: leave them no pipe.
wineserver -p > /dev/null 2>&1 < /dev/null
wineboot > /dev/null 2>&1 < /dev/null
echo "Wine prefix ready: $WINEPREFIX ($(wine --version))"
