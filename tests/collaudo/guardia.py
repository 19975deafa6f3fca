# SPDX-License-Identifier: MIT
# A quit that always ends: every way a run is asked to end, with one step of
# the shutdown stuck for ever (tests/finestra/inceppa.cpp, preloaded). The
# process must be gone within 3 s of the request, with the status the run
# would have had and one line on standard error saying what was cut short;
# a run whose shutdown is not stuck says no such line.
import os
import re
import signal
import time

from calcoli import trovasprite
from edizioni import Edizione, nomi
from processi import vivo
from scenari import aspettaquadro, avvia, primoquadro
from schermo import Schermo, ServerX

LIMITE = 3.0

# The line the watchdog writes, and what each stuck step leaves it to say.
RIGA = re.compile(r"^(\S+): (Allegro's shutdown|the program's exit) had not finished .*"
                  r"ending with status (\d+)$")
DETTO = {
    "XCloseDisplay": "still holding the system driver)",
    "snd_pcm_close": "the sound",
    "uscita": "the program's exit had not finished",
}

# Each way of asking, with the step stuck under it (None: nothing stuck).
# The sound's close is stuck only where an edition has sound; without, the
# display's is.
CASI = [
    ("ESC in play", "XCloseDisplay"),
    ("the close button", "snd_pcm_close"),
    ("SIGTERM", "uscita"),
    ("SIGHUP", "snd_pcm_close"),
    ("SIGINT", "XCloseDisplay"),
    ("the close button", "uscita"),
    ("ESC in play", None),
    ("the close button", None),
]


# Into play as a player gets there: SPACE at the title, pressed again while
# the ship does not show (a starved program may miss a press); True once it
# shows where a new game puts it.
def ingioco(s, ed):
    nave = ed.figura("player.bmp")
    for _ in range(5):
        if ed.partita:
            s.tieni("space", 0.3)
        scadenza = time.monotonic() + 3
        while time.monotonic() < scadenza:
            if trovasprite(s.foto(), nave, ed.ynave) == ed.xnave:
                return True
            time.sleep(0.1)
    return False


# Asks the run to end the way `modo` says. ESC is held long enough for a
# frame of a starved program to see it, and the time counts from its release.
def chiedi(s, g, modo):
    if modo == "ESC in play":
        s.tieni("Escape", 0.5)
    elif modo == "the close button":
        s.chiudi(s.finestra)
    else:
        os.kill(g.pid, getattr(signal, modo))


# One run of edition ed in play, asked to end by `modo` with `inceppo` stuck;
# `ritardi` holds the case that was given more time, if one was.
def uncaso(v, server, s, libreria, ed, n, modo, inceppo, ritardi):
    caso = f"{ed.nome}, {modo}, " + (f"{inceppo} stuck" if inceppo else "nothing stuck")
    davanti = ("env", f"LD_PRELOAD={libreria}", f"INCEPPA={inceppo}") if inceppo else ()
    g = avvia(v, server, ed, f"{ed.nome}-guardia-{n}", davanti=davanti)
    if s.aspettafinestra(*ed.misure, 60) is None:
        v.male(f"{caso}: no window ({g.errore().strip()[:200]})")
        g.ferma()
        return
    primoquadro(s)
    if ed.partita:
        aspettaquadro(s, ed.figura("presentazione.bmp"))
    v.controlla(f"{caso}: play starts", ingioco(s, ed))
    chiedi(s, g, modo)
    quando = time.monotonic()
    esito = g.esito(LIMITE)
    # A run not gone in time is given 10 s more, to tell a late end from none
    # at all, once: then a watchdog that never ends a run fails the test about
    # as fast as one that works passes it.
    if esito is None and not ritardi:
        ritardi.append(caso)
        g.esito(10)
    dopo = time.monotonic() - quando if not vivo(g.pid) else None
    g.ferma()
    # The next run's window must not be mistaken for this one's.
    v.controlla(f"{caso}: its window is gone", s.sparita(*ed.misure, 10))
    righe = [r for r in g.errore().splitlines() if RIGA.match(r)]
    v.controlla(f"{caso}: ended within {LIMITE:g} s with status 0 (got {esito}; ended "
                f"{'-' if dopo is None else f'{dopo:.2f}'} s after)", esito == 0)
    if inceppo is None:
        v.controlla(f"{caso}: no word of a cut-short shutdown (got {righe})", not righe)
        return
    atteso = f"{ed.nome}: "
    giusta = len(righe) == 1 and righe[0].startswith(atteso) and DETTO[inceppo] in righe[0] \
        and righe[0].endswith("status 0")
    v.controlla(f"{caso}: one line says what was cut short (got {righe})", giusta)


# Every edition, every case.
def guardia(v, build):
    build = os.path.abspath(build)
    libreria = os.path.join(build, "tests", "finestra", "libinceppa.so")
    if not os.path.isfile(libreria):
        v.fatale(f"no {libreria}")
    with ServerX(v.lavoro) as server:
        s = Schermo(server.nome)
        n, ritardi = 0, []
        for nome in nomi(build):
            ed = Edizione(build, nome)
            for modo, inceppo in CASI:
                if inceppo == "snd_pcm_close" and not ed.suoni:
                    inceppo = "XCloseDisplay"
                uncaso(v, server, s, libreria, ed, n, modo, inceppo, ritardi)
                n += 1
        s.chiudiconnessione()
    if any(vivo(g.pid) for g in v.giochi):
        v.male("a run is still going after its case")
