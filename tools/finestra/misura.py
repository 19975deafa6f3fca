# SPDX-License-Identifier: MIT
"""Measures the real programs in a real (virtual) window: frame rate and frame
intervals in play, processor use at the title and in play, peak memory. A
benchmark to read, not a test: it prints figures and the targets beside
them, and fails only when it cannot measure.

Each edition runs twice under its own Xvfb. The first run measures
processor use from /proc/PID/stat (user + system time of all the program's
threads over the interval, as % of one core) and peak resident memory
(VmHWM), and counts the frames shown without any tracing: the backdrop
moves a fixed step each frame, so screenshots a quarter of a second apart
tell how many frames came in between ("screen"). The second run goes under
strace, stopping the program only at two calls of its main thread:
clock_nanosleep, the frame pacing's sleep, and writev, which sends each
finished frame to the X server where the main thread syncs with X. The
intervals between frames come from the writev moments, or from the ends of
the pacing sleeps where the main thread leaves the sending to Allegro's own
thread; "slept" is the share of frames whose pacing sleep ran at all. strace
slows the program a little, so processor use comes from the first run.

With -s, each edition is measured on each screen size given, one after the
other: the window's whole factor follows the screen (on 1280x1024 the
mini edition 3 times over, on 1920x1080 5 times, the big ones once; on
3840x2160 the big ones twice), so one run sets the enlarged windows beside
the unenlarged ones.

Play: after SPACE, Right and Left are held by turns, a second each, and
SPACE is tapped every half second. An edition without a title has no
"title" figure.
"""
import argparse
import os
import time

from calcoli import mediana, percentile, rigadiscorrimento
from edizioni import Edizione, chieste
from processi import statoprocesso
from scenari import aspettaquadro, avvia, ingioco
from schermo import Schermo, ServerX

FORMATO = "%-13s %10s %3s %6s %7s %7s %7s %7s %7s %7s %7s %8s"


# The command line of tools/measure-window.
def leggiargomenti(argomenti):
    progetto = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    p = argparse.ArgumentParser(prog="measure-window", description=__doc__,
                                formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("-b", dest="build", default=os.path.join(progetto, "build", "linux"),
                   help="the build folder, with its programs/ and assets/ (default: build/linux/)")
    p.add_argument("-t", dest="titolo", type=float, default=4, metavar="SECONDS",
                   help="how long to measure at the title (4)")
    p.add_argument("-p", dest="gioco", type=float, default=6, metavar="SECONDS",
                   help="how long to measure in play (6)")
    p.add_argument("-m", dest="muto", action="store_true",
                   help="mute: no sound device at all, as on a machine without one (default: "
                   "sound goes to a file device that throws it away, about three times as fast "
                   "as it plays, so mixing costs more processor than with a sound card)")
    p.add_argument("-s", dest="schermi", action="append", metavar="WxH",
                   help="a screen size for Xvfb, again for more (default: 1280x1024)")
    p.add_argument("edizioni", nargs="*", metavar="EDITION", help="default: every edition")
    scelta = p.parse_args(argomenti)
    scelta.edizioni = chieste(p, scelta.build, scelta.edizioni, None)
    scelta.schermi = scelta.schermi or ["1280x1024"]
    return scelta


# Processor time process pid has used so far, in seconds.
def tempocpu(pid):
    campi = statoprocesso(pid)
    return (int(campi[11]) + int(campi[12])) / os.sysconf("SC_CLK_TCK")


# A player at the keys for `secondi`: Right and Left held by turns, SPACE
# tapped every half second.
def tasti(s, secondi):
    fine, tasto = time.monotonic() + secondi, "Right"
    while time.monotonic() < fine:
        s.tasto(tasto, True)
        for _ in range(2):
            time.sleep(0.4)
            s.tieni("space", 0.1)
        s.tasto(tasto, False)
        tasto = "Left" if tasto == "Right" else "Right"


# % of one core process pid uses while `fai` runs.
def cpu(pid, fai):
    c0, t0 = tempocpu(pid), time.monotonic()
    fai()
    return f"{100 * (tempocpu(pid) - c0) / (time.monotonic() - t0):.1f}"


# Starts edition ed (under strace when `traccia` names the trace file), waits
# for its window and title; the run and the screen.
def partenza(v, server, ed, muto, traccia=None):
    davanti = ["strace", "-f", "--seccomp-bpf", "-e", "trace=clock_nanosleep,writev", "-ttt",
               "-T", "-o", traccia] if traccia else []
    g = avvia(v, server, ed, ed.nome, modo="muto" if muto else "registra", davanti=davanti)
    s = Schermo(server.nome)
    if s.aspettafinestra(*ed.misure) is None:
        v.fatale(f"no {ed.misure[0]}x{ed.misure[1]} window of {ed.nome} appeared")
    if ed.partita and aspettaquadro(s, ed.figura("presentazione.bmp")) >= 100:
        v.fatale(f"{ed.nome} showed no title")
    time.sleep(1)
    return g, s


# The program's own pid in a trace: the first process in it (strace may fork
# a short-lived helper of its own before it).
def pidtracciato(v, traccia):
    for _ in range(200):
        try:
            with open(traccia) as f:
                riga = f.readline().split()
            if riga:
                return riga[0]
        except OSError:
            pass
        time.sleep(0.05)
    v.fatale("strace did not start the program")


# ESC, and the program gone within 5 s (or stopped).
def ferma(v, s, g):
    s.tieni("Escape", 0.1)
    if g.esito(5) is None:
        print(f"measure-window: {g.nome} did not end on ESC; stopping it")
        g.ferma()


# The frame intervals of the main thread `pid` in the trace between two
# moments: fps, median and p99 interval (ms), frames, % of frames slept.
def intervalli(traccia, pid, da, a):
    inviati, dormite = [], []
    with open(traccia) as f:
        for riga in f:
            campi = riga.split()
            # A call another thread interrupted is split in two lines, the
            # second stamped when it returns.
            if campi[0] != pid or "unfinished" in riga or not campi[-1].startswith("<"):
                continue
            t = float(campi[1]) + (0 if "resumed" in riga else float(campi[-1].strip("<>")))
            if da <= t <= a:
                (inviati if "writev" in riga else dormite).append(t)
    # Frames are marked by their send to X where the main thread syncs with
    # it, otherwise by the end of their pacing sleep.
    momenti = inviati if len(inviati) >= len(dormite) else dormite
    if len(momenti) < 3:
        return ["-"] * 4 + [0]
    tra = [1000 * (b - a) for a, b in zip(momenti, momenti[1:])]
    fps = len(tra) / (momenti[-1] - momenti[0])
    dormito = min(100, 100 * len(dormite) / len(momenti))  # the first sleep may fall just inside
    return [f"{fps:.2f}", f"{mediana(tra):.2f}", f"{percentile(tra, 99):.2f}", len(tra),
            f"{dormito:.0f}"]


# One edition's row of figures on a screen of `misura`.
def misuraedizione(v, build, nome, argomenti, misura):
    ed = Edizione(build, nome)
    riga = rigadiscorrimento(ed.figura("fondale.bmp"))
    with ServerX(v.lavoro, misura) as server:
        g, s = partenza(v, server, ed, argomenti.muto)
        fattore = s.fattore
        titolo = cpu(g.pid, lambda: time.sleep(argomenti.titolo)) if ed.partita else "-"
        ingioco(v, s, ed)
        time.sleep(0.7)
        fps = s.cadenza(riga, ed.passoscroll, 2.0)
        gioco = cpu(g.pid, lambda: tasti(s, argomenti.gioco))
        with open(f"/proc/{g.pid}/status") as f:
            memoria = [r.split()[1] for r in f if r.startswith("VmHWM")][0]
        ferma(v, s, g)
        silenzio = ed.suoni and not argomenti.muto and "playing in silence" in g.errore()

        traccia = os.path.join(v.lavoro, "traccia")
        g, s = partenza(v, server, ed, argomenti.muto, traccia)
        pid = pidtracciato(v, traccia)
        ingioco(v, s, ed)
        da = time.time()
        tasti(s, argomenti.gioco)
        a = time.time()
        ferma(v, s, g)
        tracciati = intervalli(traccia, pid, da, a)
    schermo = "-" if fps is None else f"{fps:.1f}"
    print(FORMATO % (nome, misura, f"{fattore}x", tracciati[0], schermo, *tracciati[1:], titolo,
                     gioco, f"{int(memoria) / 1024:.1f}"))
    if silenzio:
        print("              (no sound device could be opened: it played in silence)")


# Every edition asked for, one row each, under a heading.
def misura(v, argomenti):
    build = os.path.abspath(argomenti.build)
    print(f"Aerolla in a real window: {argomenti.titolo:g}s at the title, {argomenti.gioco:g}s "
          f"of play per edition; sound: {'none' if argomenti.muto else 'to a file device'}")
    print("Targets: 60 +- 1 fps, p99 interval < 20 ms, CPU < 2% at the title, < 10% in play")
    print("(x: the window's whole factor; fps and intervals from the trace, seen: fps from the "
          "backdrop untraced;\n intervals in ms; slept: % of frames that ran the pacing sleep; "
          "CPU: % of one core; peak: VmHWM)")
    print(FORMATO % ("edition", "screen", "x", "fps", "seen", "median", "p99", "frames", "slept%",
                     "CPU-tit", "CPU-play", "peak MiB"), flush=True)
    for nome in argomenti.edizioni:
        for misura in argomenti.schermi:
            misuraedizione(v, build, nome, argomenti, misura)
