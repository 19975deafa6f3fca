# SPDX-License-Identifier: MIT
# One edition of the Windows build in a window under Wine, started in its
# own folder of the zip's (or the installed) tree as a double click starts
# it: the title where the edition has one, SPACE, the ship where a new game
# puts it, the score line, the backdrop moving, the frame rate, ESC ending
# with status 0, and sound in the recording where the edition has sound.
# WINEPREFIX names the run's prefix; the scenario plays in a copy of it.
import os
import shutil
import subprocess

import numpy as np

from edizioni import Edizione
from scenari import aspettatitolo, avvia, cadenza, ingioco, puntivite, scorre
from schermo import Schermo, ServerX


# A prefix of the scenario's own, copied from the run's: Wine's desktop
# process belongs to the display of the first window its server opens, and
# each scenario has an X server of its own.
def prefissoproprio(v):
    prefisso = os.path.join(v.lavoro, "prefisso")
    shutil.copytree(os.environ["WINEPREFIX"], prefisso, symlinks=True)
    os.environ["WINEPREFIX"] = prefisso
    return prefisso


# Stops the prefix's wine server and takes the copy away (it is large).
def spegnivino(prefisso):
    subprocess.run(["wineserver", "-k"], stderr=subprocess.DEVNULL)
    shutil.rmtree(prefisso, ignore_errors=True)


# The loudness of Wine's recording: its sound through the file device comes
# as 32-bit float, 48 kHz, stereo.
def rmsvino(percorso):
    c = np.fromfile(percorso, dtype="<f4") if os.path.exists(percorso) else np.zeros(0)
    return float(np.sqrt(np.mean(c.astype(np.float64) ** 2))) if c.size else 0.0


# ESC held a while: on a busy machine Wine hands the press and the release
# to Allegro's input thread together, and a frame between them must see it.
def esclungo(v, s, ed, g):
    s.tieni("Escape", 0.5)
    esito = g.esito(15)
    v.controlla(f"ESC ends the program with status 0 (got {esito})", esito == 0)
    v.controlla("the window is gone", s.sparita(*ed.misure))


# Edition `nome` from the tree `albero` (<edition>/<edition>.exe beside its
# files), described by the native build `build`.
def windows(v, build, albero, nome):
    build = os.path.abspath(build)
    ed = Edizione(build, nome)
    ed.cartella = os.path.join(os.path.abspath(albero), nome)
    ed.programma = os.path.join(ed.cartella, nome + ".exe")
    if not os.path.isfile(ed.programma):
        v.fatale(f"no {ed.programma}")
    w, h = ed.misure
    suono = os.path.join(v.lavoro, "suono.raw")
    prefisso = prefissoproprio(v)
    try:
        with ServerX(v.lavoro) as server:
            s = Schermo(server.nome)
            g = avvia(v, server, ed, nome, suono, davanti=("wine",))
            # Allegro's automatic choice tries full-screen modes for a while.
            if s.aspettafinestra(w, h, 60) is None:
                v.fatale(f"no {w}x{h} window appeared ({g.errore().strip()})")
            v.ok(f"a {w}x{h} window appeared")
            v.controlla(f"the window is called {nome}", s.nominata(nome) is not None)
            if ed.partita:
                aspettatitolo(v, s, ed)
            _, gioco1, _ = ingioco(v, s, ed)
            if ed.partita:
                puntivite(v, build, ed, gioco1)
            riga = scorre(v, s, ed, gioco1)
            cadenza(v, s, ed, riga, [s.cadenza(riga, ed.passoscroll, 3.0, 8)])
            esclungo(v, s, ed, g)
            if ed.suoni:
                rms = rmsvino(suono)
                v.controlla(f"there is sound in the recording (RMS {rms:.4f})", rms > 0.01)
            s.chiudiconnessione()
    finally:
        spegnivino(prefisso)
