# SPDX-License-Identifier: MIT
# The report of each check a scenario makes, in the form the shell
# (tests/verifiche.sh) and JavaScript (tests/web/verifiche.mjs) checks print
# too:
#   ok - WHAT [T s]
#   FAIL - WHAT: WHY [T s]     (": WHY" where there is one)
#   all checks passed          at the end, when none failed
# T is the seconds since the scenario started. A failed check lets the
# scenario go on to show what else holds; a fatal one stops it.
import os
import shutil
import signal
import sys
import tempfile
import time
import traceback

import wayland


class Fatale(Exception):
    pass


class Verifiche:
    # Starts the clock and a scratch folder for screenshots, recordings and
    # the programs' output, kept at the end only if a check failed. A quiet
    # report (the measurement tools') says only what failed.
    def __init__(self, nome, quieto=False):
        self.inizio = time.monotonic()
        self.quieto = quieto
        self.guasti = 0
        self.giochi = []  # every program started, stopped at the end
        self.lavoro = tempfile.mkdtemp(prefix=f"aerolla-{nome}-", dir="/tmp")

    # A line of the report, stamped with the seconds since the start.
    def _riga(self, testa, messaggio):
        print(f"{testa} - {messaggio} [{time.monotonic() - self.inizio:.1f}s]", flush=True)

    # A check that held.
    def ok(self, messaggio):
        if not self.quieto:
            self._riga("ok", messaggio)

    # A check that failed, and why where that is known.
    def male(self, messaggio, perche=None):
        self._riga("FAIL", f"{messaggio}: {perche}" if perche else messaggio)
        self.guasti += 1

    # A check the rest of the scenario cannot go on without.
    def fatale(self, messaggio, perche=None):
        self.male(messaggio, perche)
        raise Fatale(messaggio)

    # Reports `condizione` as a check that held or failed; returns it.
    def controlla(self, messaggio, condizione, perche=None):
        if condizione:
            self.ok(messaggio)
        else:
            self.male(messaggio, perche)
        return bool(condizione)

    # The end of the report: the scratch folder goes unless a check failed;
    # the exit status (0 when all held).
    def fine(self, riepilogo):
        if self.guasti:
            print(f"screenshots, recordings and program output are kept in {self.lavoro}")
            return 1
        if riepilogo:
            print("all checks passed")
        shutil.rmtree(self.lavoro, ignore_errors=True)
        return 0


# Runs scenario(v, *argomenti) with a fresh report named `nome`; its exit
# status. `riepilogo`: end with a line saying all checks passed. Whatever
# happens, the programs it started are stopped.
def esegui(nome, scenario, argomenti, quieto=False, riepilogo=True):
    v = Verifiche(nome, quieto)
    try:
        scenario(v, *argomenti)
    except Fatale:
        pass
    except Exception as e:  # the harness itself broke: say where, keep the files
        v.male("the harness stopped", f"{type(e).__name__}: {e}")
        traceback.print_exc()
    finally:
        for g in v.giochi:
            g.ferma()
    sys.stdout.flush()
    return v.fine(riepilogo)


# The harness, the X server and the program ahead of the builds and test
# suites around them, as a player's game is ahead of what runs behind it:
# the frame rate is the game's, not what a busy machine leaves it. Only
# root may do so; for anyone else things stay as they are.
def primopiano():
    try:
        os.nice(-10)
    except PermissionError:
        pass


# Runs the command named first in `argomenti` with the rest; its exit status
# (2, printing `uso`, for a command or a count of arguments it does not know).
# Each of `comandi`: what it runs, how many arguments it takes (or the
# function that reads its own command line), whether its report is quiet, and
# whether it ends saying all checks passed (not where it is one step of a
# larger scenario). `wayland COMPOSITOR` ahead of the command runs it in a
# Wayland session (wayland.py).
def principale(uso, comandi, argomenti):
    if argomenti[:1] == ["wayland"] and len(argomenti) > 2 and argomenti[1] in ("sway", "mutter"):
        wayland.scelto, argomenti = argomenti[1], argomenti[2:]
    nome = argomenti[0] if argomenti else ""
    if nome not in comandi:
        print(uso, file=sys.stderr)
        return 2
    funzione, quanti, quieto, riepilogo = comandi[nome]
    resto = argomenti[1:]
    if callable(quanti):
        resto = [quanti(resto)]
    elif len(resto) != quanti:
        print(uso, file=sys.stderr)
        return 2
    # A test runner's timeout stops us with SIGTERM: unwind, so that the X
    # server and the programs stop too.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))
    primopiano()
    return esegui(nome, funzione, resto, quieto, riepilogo)
