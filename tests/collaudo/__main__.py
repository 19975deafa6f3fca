# SPDX-License-Identifier: MIT
"""collaudo, the window tests' harness: runs Aerolla's real programs in a
private X server and looks at what they show and play (the tools that
measure them with it are in tools/finestra).

  python3 tests/collaudo finestra BUILD EDITION   one edition in a real window
  python3 tests/collaudo guasti BUILD             the bad starts of every edition
  python3 tests/collaudo uscite BUILD             every edition started and left, many times
  python3 tests/collaudo guardia BUILD            every way of leaving with the shutdown stuck
  python3 tests/collaudo windows BUILD TREE EDITION
                                 one edition of the Windows build under Wine
  python3 tests/collaudo uscitewindows BUILD TREE EDITION
                                 one edition of the Windows build under Wine started
                                 and left, many times
  python3 tests/collaudo congedi BUILD TREE QUITS
                                 the editions of the Windows build under Wine started
                                 and left QUITS times, counting the quits the watchdog
                                 had to end
  python3 tests/collaudo rifiuto BUILD TREE EDITION
                                 one edition of the Windows build refused under Wine
  python3 tests/collaudo gioca ENTRY FOLDER PROGRAM
                                 an installed game started from its desktop entry
  python3 tests/collaudo pad BUILD EDITION        a pad (a fake device) in a real window
  python3 tests/collaudo sosta BUILD EDITION      the pause and the volume in a real window
  python3 tests/collaudo sostawindows BUILD TREE EDITION
                                 the same under Wine
  python3 tests/collaudo schermiwindows BUILD TREE
                                 the full edition under Wine on screens small and large
  python3 tests/collaudo perdita BUILD            the display lost under every edition
  python3 tests/collaudo sonoro BUILD             no sound card, no or a broken patch set
  python3 tests/collaudo schermi BUILD            the full edition on screens small and large
  python3 tests/collaudo musica COMMAND NAME      an installed game plays its tune
  python3 tests/collaudo wayland COMPOSITOR COMMAND ...
                                 a command's scenarios in a Wayland session (sway, mutter)
"""
import sys

sys.dont_write_bytecode = True  # keep the source tree clean
import congedi  # noqa: E402
import guardia  # noqa: E402
import installato  # noqa: E402
import pad  # noqa: E402
import perdita  # noqa: E402
import scenari  # noqa: E402
import schermi  # noqa: E402
import sonoro  # noqa: E402
import sosta  # noqa: E402
import vino  # noqa: E402
from verifiche import principale  # noqa: E402

# Each command: what it runs, how many arguments it takes, whether its
# report is quiet, and whether it ends saying all checks passed
# (verifiche.principale).
COMANDI = {
    "finestra": (scenari.finestra, 2, False, True),
    "guasti": (scenari.guasti, 1, False, True),
    "uscite": (scenari.uscitelinux, 1, False, True),
    "guardia": (guardia.guardia, 1, False, True),
    "windows": (vino.windows, 3, False, True),
    "uscitewindows": (vino.uscitewindows, 3, False, True),
    "congedi": (congedi.congedi, 3, False, True),
    "rifiuto": (vino.rifiuto, 3, False, True),
    "gioca": (installato.gioca, 3, False, False),
    "pad": (pad.pad, 2, False, True),
    "perdita": (perdita.perdita, 1, False, True),
    "sonoro": (sonoro.sonoro, 1, False, True),
    "schermi": (schermi.schermi, 1, False, True),
    "sosta": (sosta.sosta, 2, False, True),
    "sostawindows": (vino.sostawindows, 3, False, True),
    "schermiwindows": (vino.schermiwindows, 2, False, True),
    "musica": (installato.musica, 2, False, False),
}

sys.exit(principale(__doc__, COMANDI, sys.argv[1:]))
