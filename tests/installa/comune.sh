# SPDX-License-Identifier: MIT
# Shared by the installation checks (sourced): a scratch folder, the report of
# each check (tests/verifiche.sh) and a run of an installed game (in a private X server of the
# window harness, tests/collaudo).
set -uo pipefail

LAVORO=${LAVORO:-} # the scratch folder (inizia makes it)
COLLAUDO=$(cd "$(dirname "${BASH_SOURCE[0]}")/../collaudo" && pwd)
source "$(dirname "${BASH_SOURCE[0]}")/../verifiche.sh"

pulisci()
{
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

# gioca VOCE CARTELLA ESEGUIBILE: starts the command of the desktop entry VOCE
# from a folder with none of the game's files in it, and checks that the game
# runs in CARTELLA as the program ESEGUIBILE, opens its window under the
# entry's name, class and icon, and ends cleanly (status 0) on SPACE (past the
# title) and ESC, as a player leaves it.
gioca() { /usr/bin/python3 "$COLLAUDO" gioca "$@" || guasto=1; }

# suonamusica COMANDO NOME: starts the command a player types with the sound
# going to a file, lets the title stand for a moment and checks that the tune
# sounded and that the game did not say it cannot play it.
suonamusica() { /usr/bin/python3 "$COLLAUDO" musica "$@" || guasto=1; }
