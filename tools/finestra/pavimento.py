# SPDX-License-Identifier: MIT
"""Processor use of the game beside its floor, measured side by side in one
run: each edition in play against aerolla-pavimento (the same start-up and
tune; each frame a cleared buffer, one full picture copied in and shown),
and at the title against aerolla-pavimento sleeping. A benchmark to read,
not a test: it prints figures and fails only when it cannot measure.

Processor use is user + system time of all the program's threads from
/proc/PID/stat over the interval, as % of one core. Game and floor run by
turns, round after round, and the medians are printed. In play both get the
same keys: Right and Left held by turns, SPACE tapped every half second.
"""
import argparse
import os
import time

from calcoli import mediana
from edizioni import Edizione, nomi
from misura import tasti, tempocpu
from processi import Gioco, casa
from schermo import Schermo, ServerX


# The command line of tools/measure-floor.
def leggiargomenti(argomenti):
    progetto = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    p = argparse.ArgumentParser(prog="measure-floor", description=__doc__,
                                formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("-b", dest="build", default=os.path.join(progetto, "build", "linux"),
                   help="the build folder, with its programs/, assets/ and tools/ "
                   "(default: build/linux/)")
    p.add_argument("-g", dest="programmi", metavar="FOLDER",
                   help="where the game's programs are (default: BUILD/programs), to measure "
                   "another build of the game against the same floor")
    p.add_argument("-s", dest="secondi", type=float, default=6, metavar="SECONDS",
                   help="how long each figure is measured (6)")
    p.add_argument("-r", dest="giri", type=int, default=3, metavar="ROUNDS",
                   help="rounds, game and floor by turns (3)")
    p.add_argument("-m", dest="muto", action="store_true",
                   help="no sound device at all (default: sound to a file device)")
    p.add_argument("edizioni", nargs="*", metavar="EDITION", help="default: every edition")
    scelta = p.parse_args(argomenti)
    scelta.edizioni = scelta.edizioni or nomi(scelta.build)
    scelta.programmi = scelta.programmi or os.path.join(scelta.build, "programs")
    return scelta


# % of one core that `comando` uses over the measured seconds, in play
# (with the keys) or at the title.
def cpu(v, server, s, a, ed, comando, momento):
    modo = "muto" if a.muto else "registra"
    g = Gioco(v.lavoro, ed.nome, comando, ed.cartella,
              {"HOME": casa(v.lavoro, ed.nome, modo), "DISPLAY": server.nome})
    v.giochi.append(g)
    if s.aspettafinestra(*ed.misure) is None:
        v.fatale(f"{comando[0]}: no window appeared")
    time.sleep(1)  # past start-up and the first frames
    if momento == "play" and ed.partita and os.path.basename(comando[0]) == ed.nome:
        s.tieni("space", 0.3)
    c0, t0 = tempocpu(g.pid), time.monotonic()
    if momento == "play":
        tasti(s, a.secondi)
    else:
        time.sleep(a.secondi)
    uso = 100 * (tempocpu(g.pid) - c0) / (time.monotonic() - t0)
    g.ferma()
    s.sparita(*ed.misure)
    return uso


# The figures, round after round; the table of medians.
def pavimento(v, a):
    build = os.path.abspath(a.build)
    piano = os.path.join(build, "tools", "aerolla-pavimento")
    cifre = {}
    with ServerX(v.lavoro) as server:
        s = Schermo(server.nome)
        for giro in range(1, a.giri + 1):
            for nome in a.edizioni:
                ed = Edizione(build, nome)
                for momento in ["play"] + (["title"] if ed.partita else []):
                    titolo = ["titolo"] if momento == "title" else []
                    gioco = cpu(v, server, s, a, ed, [os.path.join(a.programmi, nome)], momento)
                    minimo = cpu(v, server, s, a, ed, [piano, nome, *titolo], momento)
                    cifre.setdefault((nome, momento), []).append((gioco, minimo))
                    print(f"  {nome} {momento}, round {giro}: game {gioco:.2f} %, "
                          f"floor {minimo:.2f} %")
    print(f"\n{'edition':14} {'moment':6} {'game %':>8} {'floor %':>8} {'ratio':>6}")
    for (nome, momento), coppie in cifre.items():
        g, p = mediana([c[0] for c in coppie]), mediana([c[1] for c in coppie])
        print(f"{nome:14} {momento:6} {g:8.2f} {p:8.2f} {g / p if p else 0:6.2f}")
    print(f"(medians of {a.giri} rounds, {a.secondi:g} s each; {os.cpu_count()} cores; "
          f"sound: {'none' if a.muto else 'file device'})")
