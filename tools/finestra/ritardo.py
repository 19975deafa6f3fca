# SPDX-License-Identifier: MIT
"""Measures how soon a key reaches the screen in a real (virtual) window:
from an arrow's press (XTest) to the window's first update that shows the
ship moved, in frames of 1/60 s. A benchmark to read, not a test: it prints
the figures and the least the game's frame order allows beside them, and
fails only when it could not measure.

The X server tells both moments on its own clock (milliseconds): the press
by a property changed in the same batch of requests as the fake key, each
update of the window by the DAMAGE extension (a DamageNotify for each part
of the window drawn on, as it is drawn). At each update the ship's rows are
read back and the ship found in them. An update that came with an earlier
one not yet read, or after which the next came before the read, may show
either, and is left out, as is a press whose ship exploded, was not found
or moved other than one step the key's way.

Beside it, on the same presses, the screenshots' figure: on the tool's own
clock, from the fake key's sending to the read-back that first shows the
ship moved, as a harness that looks at screenshots would see it (the
read-back's trip included).

Each press holds Right or Left (towards the middle) until the ship has
moved, lets go, waits until the ship stands still and then a random part of
a frame, so the presses fall anywhere in the beat.
"""
import argparse
import os
import random
import subprocess
import time

import numpy as np
from Xlib import XK, X, Xatom, display
from Xlib.ext import damage, xtest

from calcoli import mediana, percentile, trovasprite
from edizioni import Edizione, chieste
from scenari import aspettatitolo, avvia, ingioco
from schermo import Schermo, ServerX
from vino import edizionewindows, prefissoproprio

PERIODO = 1000 / 60  # ms: one frame


# The command line of tools/measure-latency.
def leggiargomenti(argomenti):
    progetto = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    p = argparse.ArgumentParser(prog="measure-latency", description=__doc__,
                                formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("-b", dest="build", default=os.path.join(progetto, "build", "linux"),
                   help="the build folder, with its programs/ and assets/ (default: build/linux/)")
    p.add_argument("-n", dest="pressioni", type=int, default=120, metavar="PRESSES",
                   help="how many presses to time (120)")
    p.add_argument("-w", dest="albero", metavar="TREE",
                   help="the Windows build's tree of editions (build/windows/pacco/aerolla-VERSION/)"
                   ", played under Wine, WINEPREFIX's, instead")
    p.add_argument("edizioni", nargs="*", metavar="EDITION", help="default: aerolla")
    scelta = p.parse_args(argomenti)
    scelta.edizioni = chieste(p, scelta.build, scelta.edizioni, ["aerolla"])
    return scelta


class Occhio:
    # A connection of its own to server `nome`, watching the game's window
    # `finestra` (id) that shows edition ed `fattore` times over.
    def __init__(self, nome, finestra, ed, fattore):
        self.d = display.Display(nome)
        if not self.d.has_extension("DAMAGE"):
            raise RuntimeError("the X server has no DAMAGE extension")
        self.d.damage_query_version()
        self.finestra = self.d.create_resource_object("window", finestra)
        self.danno = self.finestra.damage_create(damage.DamageReportRawRectangles)
        self.evento = self.d.extension_event.DamageNotify
        # The press's moment: a property of a window of our own, changed
        # right after the fake key.
        self.orologio = self.d.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent,
                                                           event_mask=X.PropertyChangeMask)
        self.atomo = self.d.intern_atom("AEROLLA_RITARDO")
        self.ed, self.k = ed, fattore
        self.nave = ed.figura("player.bmp")
        self.x = None  # the ship's x in the last update read back
        self.d.sync()

    # The ship's x in the window now (its rows only), or None.
    def leggi(self):
        k, h = self.k, self.nave.shape[0]
        img = self.finestra.get_image(0, self.ed.ynave * k, self.ed.misure[0] * k, h * k,
                                      X.ZPixmap, 0xFFFFFFFF)
        righe = np.frombuffer(img.data, dtype=np.uint8).reshape(h * k, -1, 4)
        quadro = righe[::k, ::k, 2::-1]
        return trovasprite(quadro, self.nave, 0)

    # The events received so far: the updates' server times; a press's time
    # is kept.
    def _arrivati(self):
        tempi = []
        while self.d.pending_events():
            e = self.d.next_event()
            if e.type == self.evento:
                tempi.append(e.timestamp)
            elif e.type == X.PropertyNotify:
                self.premuto = e.time
        return tempi

    # The next update of the window: its server time, the ship's x in it,
    # and whether it was read back cleanly: the drawing reported is all one
    # update, and none came after it before the read (every drawing is
    # reported as it happens, ahead of the read's reply); None when none
    # came within `secondi`.
    def aggiornamento(self, secondi=1.0):
        scadenza = time.monotonic() + secondi
        while not (tempi := self._arrivati()):
            if time.monotonic() > scadenza:
                return None
            time.sleep(0.0005)
        x = self.leggi()
        self.visto = time.monotonic()
        dopo = [t for t in self.d.display.event_queue if t.type == self.evento]
        netto = tempi[-1] - tempi[0] <= 2 and not dopo
        self.x = x
        return tempi[-1], x, netto

    # Presses (giu) or lets go of key `nome`; on a press, the server's time
    # of it comes as a PropertyNotify with the next updates.
    def tasto(self, nome, giu):
        codice = self.d.keysym_to_keycode(XK.string_to_keysym(nome))
        xtest.fake_input(self.d, X.KeyPress if giu else X.KeyRelease, codice)
        if giu:
            self.premuto, self.mandato = None, time.monotonic()
            self.orologio.change_property(self.atomo, Xatom.INTEGER, 32, [0])
        self.d.flush()

    # Waits for updates until two in a row show the ship at the same x.
    def fermo(self, secondi=2.0):
        scadenza, prima = time.monotonic() + secondi, None
        while time.monotonic() < scadenza:
            a = self.aggiornamento()
            if a and a[1] is not None and a[1] == prima:
                return a[1]
            prima = a and a[1]
        return None

    def chiudi(self):
        self.d.close()


# One press: the ms from it to the first update showing the ship moved its
# way by whole steps, on the server's clock and on the screenshots' own (one, but two where two frames came in one update, as
# under Wine), or a word why there is none (a ship put back where a new life
# starts moved, but not for the key).
def unapressione(o, nome, x0):
    passo = o.ed.passonave if nome == "Right" else -o.ed.passonave
    o.tasto(nome, True)
    try:
        while True:
            a = o.aggiornamento()
            if a is None:
                return "no update"
            ts, x, netto = a
            if o.premuto is None or ts < o.premuto:
                continue  # an update the press came too late for
            if x is None:
                return "ship not found"
            if (x - x0) % passo or (x - x0) // passo < 0:
                return "ship moved otherwise"
            if x != x0:
                return (ts - o.premuto, 1000 * (o.visto - o.mandato)) if netto else "unclear read"
    finally:
        o.tasto(nome, False)


# An edition's figures over `quante` presses.
def misuraedizione(v, build, nome, quante, albero=None):
    ed = edizionewindows(v, build, albero, nome) if albero else Edizione(build, nome)
    w, _ = ed.misure
    with ServerX(v.lavoro) as server:
        g = avvia(v, server, ed, nome, davanti=("wine",) if albero else ())
        s = Schermo(server.nome)
        if s.aspettafinestra(*ed.misure, 60) is None:
            v.fatale(f"no {ed.misure[0]}x{ed.misure[1]} window of {ed.nome} appeared")
        if ed.partita:
            aspettatitolo(v, s, ed)
        ingioco(v, s, ed)
        o = Occhio(server.nome, s.finestra.id, ed, s.fattore)
        ritardi, scarti = [], {}
        caso = random.Random(1)
        while len(ritardi) < quante and sum(scarti.values()) < quante:
            x0 = o.fermo()
            if x0 is None:  # exploded, or game over: the title back
                s.tieni("space", 0.1)
                scarti["ship not still"] = scarti.get("ship not still", 0) + 1
                continue
            time.sleep(caso.uniform(0, PERIODO / 1000))
            esito = unapressione(o, "Right" if x0 < w // 3 else "Left", x0)
            if isinstance(esito, str):
                scarti[esito] = scarti.get(esito, 0) + 1
            else:
                ritardi.append(esito)
        o.chiudi()
        s.tieni("Escape", 0.1)
        g.esito(10)
    return ritardi, scarti


# Every edition asked for: the median and the 95th percentile in frames,
# beside the least the frame order allows; the screenshots' figures under.
def ritardo(v, argomenti):
    build = os.path.abspath(argomenti.build)
    print(f"Aerolla: from an arrow's press to the first update of the window that shows the "
          f"ship moved, {argomenti.pressioni} presses per edition, in frames of 1/60 s (the X "
          f"server's clock, whole ms; under it, the same presses timed by the screenshots)")
    print("Least the frame order allows: 1 frame (read as one frame's sleep ends, drawn by the "
          "next frame, which is shown as soon as it is composed)")
    print("%-13s %8s %8s %8s %8s %6s  %s" % ("edition", "least", "median", "p95", "most", "n",
                                             "left out"), flush=True)
    prefisso = argomenti.albero and prefissoproprio(v)  # Wine's, of this run's X servers
    for nome in argomenti.edizioni:
        ritardi, scarti = misuraedizione(v, build, nome, argomenti.pressioni, argomenti.albero)
        if prefisso:
            subprocess.run(["wineserver", "-k"])
        fuori = ", ".join(f"{q} {c}" for c, q in sorted(scarti.items())) or "none"
        if not ritardi:
            v.fatale(f"{nome}: no press could be timed ({fuori})")
        carico = os.getloadavg()[0]
        for etichetta, f in ((nome, [r / PERIODO for r, _ in ritardi]),
                             ("  screenshots", [s / PERIODO for _, s in ritardi])):
            print("%-13s %8.2f %8.2f %8.2f %8.2f %6d  %s" % (
                etichetta, min(f), mediana(f), percentile(f, 95), max(f), len(f), fuori), flush=True)
            fuori = f"load average {carico:.1f}"
        f = [r / PERIODO for r, _ in ritardi]
        v.controlla(f"{nome}: timed {len(f)} presses, the median between 1 and 10 frames",
                    len(f) >= argomenti.pressioni // 2 and 1 <= mediana(f) <= 10)
