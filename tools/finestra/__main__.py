# SPDX-License-Identifier: MIT
"""The tools that run Aerolla's real programs in a private X server, on the
window tests' harness (tests/collaudo), and measure or photograph them:

  python3 tools/finestra misura [-h] [-b BUILD] ...      tools/measure-window
  python3 tools/finestra pavimento [-h] [-b BUILD] ...   tools/measure-floor
  python3 tools/finestra ritardo [-h] [-b BUILD] ...     tools/measure-latency
  python3 tools/finestra resistenza BUILD MINUTES        tools/soak-window
                                 (and the test finestra.resistenza, for 5 minutes)
  python3 tools/finestra fotografa BUILD DIR             tools/screenshots
  python3 tools/finestra wayland COMPOSITOR COMMAND ...  any of them in a Wayland session
                                 (sway, mutter)
"""
import os
import sys

sys.dont_write_bytecode = True  # keep the source tree clean
PROGETTO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(1, os.path.join(PROGETTO, "tests", "collaudo"))
import fotografa  # noqa: E402
import misura  # noqa: E402
import pavimento  # noqa: E402
import resistenza  # noqa: E402
import ritardo  # noqa: E402
from verifiche import principale  # noqa: E402

# Each command as verifiche.principale reads it: the measurements read their
# own command lines and report only what failed.
COMANDI = {
    "misura": (misura.misura, misura.leggiargomenti, True, False),
    "pavimento": (pavimento.pavimento, pavimento.leggiargomenti, True, False),
    "ritardo": (ritardo.ritardo, ritardo.leggiargomenti, True, False),
    "resistenza": (resistenza.resistenza, 2, False, True),
    "fotografa": (fotografa.fotografa, 2, True, False),
}

sys.exit(principale(__doc__, COMANDI, sys.argv[1:]))
