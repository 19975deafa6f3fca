# SPDX-License-Identifier: MIT
# Losing the display: the private X server is killed (as a crashed session
# or a broken forwarded connection ends it) while a program shows its title
# or plays, with a sound device present. Each trial must end the same way:
# one line of the game's own on standard error naming the display, status 1
# (how long it took is reported; the bound of seconds only tells a hang),
# nothing left running without a window, and no shared picture left behind
# in the system. Which of the program's threads notices
# first is a race, so every case is tried several times, the server killed
# by turns with SIGKILL and SIGTERM.
import os
import signal
import subprocess
import time

from calcoli import differenza
from edizioni import Edizione, nomi
from processi import attendi
from scenari import aspettaquadro, avvia
from schermo import Schermo, ServerX

PROVE = int(os.environ.get("PROVE", "4"))  # trials per edition and moment


# The program to the moment: the title on the screen, or play begun.
def raggiungi(s, ed, momento):
    if momento == "title":
        aspettaquadro(s, ed.figura("presentazione.bmp"))
        return
    if ed.partita:
        presentazione = ed.figura("presentazione.bmp")
        aspettaquadro(s, presentazione)
        s.tieni("space", 0.3)
        attendi(lambda: differenza(s.foto(), presentazione) > ed.larghezza * ed.altezza // 8)
    time.sleep(0.5)


# The shared-memory segments process pid made that are still in the system.
def segmenti(pid):
    elenco = subprocess.run(["ipcs", "-m", "-p"], capture_output=True, text=True).stdout
    return [r for r in elenco.splitlines() if len(r.split()) > 2 and r.split()[2] == str(pid)]


# The server goes away under the program, by `segnale`; when it was told to,
# on our clock.
def spegni(server, segnale):
    quando = time.monotonic()
    server.processo.send_signal(segnale)
    server.processo.wait()
    return quando


# One trial; its line for the report's summary.
def prova(v, ed, momento, n, segnale):
    caso = f"{ed.nome}, display lost in {momento} (trial {n}, {segnale.name})"
    with ServerX(v.lavoro) as server:
        s = Schermo(server.nome)
        g = avvia(v, server, ed, f"{ed.nome}-{momento}-{n}")
        if s.aspettafinestra(*ed.misure) is None:
            v.fatale(f"{caso}: no window appeared")
        raggiungi(s, ed, momento)
        persa = spegni(server, segnale)
        esito = g.esito(30)
        ms = (time.monotonic() - persa) * 1000
    if esito is None:
        v.male(f"{caso}: still running 30 s after the display went away")
        return
    detto = g.errore().splitlines()
    propria = f'{ed.nome}: lost the display "{server.nome}"'
    v.controlla(f"{caso}: status 1 (status {esito} after {ms:.0f} ms)", esito == 1)
    v.controlla(f"{caso}: one line on standard error, the game's own: {' | '.join(detto)[:300]}",
                len(detto) == 1 and detto[0].startswith(propria))
    v.controlla(f"{caso}: no shared picture left behind", not segmenti(g.pid))


# Every edition, at the title where it has one and in play.
def perdita(v, build):
    build = os.path.abspath(build)
    for nome in nomi(build):
        ed = Edizione(build, nome)
        for momento in (["title"] if ed.partita else []) + ["play"]:
            for n in range(1, PROVE + 1):
                prova(v, ed, momento, n, signal.SIGTERM if n % 2 == 0 else signal.SIGKILL)
