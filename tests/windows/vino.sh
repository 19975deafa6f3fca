# SPDX-License-Identifier: MIT
# Shared by the Windows scenarios (sourced): Wine in the run's own prefix.
# From the environment (tests/windows/CMakeLists.txt sets them):
#   WINEPREFIX   the private prefix under the build tree (prefisso.sh makes it)
#   WINDOWS      the Windows build (build/windows/)
export WINEDEBUG=-all
export WINEARCH=win64
# No Mono or Gecko: their installers would ask for a download.
export WINEDLLOVERRIDES="mscoree,mshtml="

# vino PROGRAM ARGS...: runs a Windows program under Wine.
vino() { wine "$@"; }

# senzacr: standard input with Windows line endings made Unix ones.
senzacr() { tr -d '\r'; }
