# SPDX-License-Identifier: MIT
# Photographs each edition in play for the README: starts it in a private X
# server, gets past the title with SPACE (where there is none: fires the
# first missile), flies and fires for a couple of seconds, and saves the
# game's window as DIR/<edition>.png.
import os
import time

from PIL import Image

from edizioni import Edizione, nomi
from scenari import avvia
from schermo import Schermo, ServerX


# The keys of a moment of play, and a screenshot with a missile on its way.
def volo(s):
    s.tieni("space", 0.3)
    time.sleep(0.3)
    s.tieni("Down", 0.7)
    s.tieni("Right", 0.4)
    s.tieni("space", 0.1)
    time.sleep(0.5)
    s.tieni("Up", 0.2)
    s.tieni("space", 0.08)
    time.sleep(0.1)
    return s.foto()


# One edition's picture, saved in `uscita`.
def fotografaedizione(v, server, ed, uscita):
    g = avvia(v, server, ed, ed.nome)
    s = Schermo(server.nome)
    if s.aspettafinestra(*ed.misure) is None:
        v.fatale(f"{ed.nome} showed no {ed.misure[0]}x{ed.misure[1]} window: {g.errore()}")
    time.sleep(1)
    percorso = os.path.join(uscita, ed.nome + ".png")
    Image.fromarray(volo(s)).save(percorso)
    print(f"{percorso} ({ed.misure[0]}x{ed.misure[1]})")
    s.tieni("Escape", 0.1)
    g.esito(10)
    s.chiudiconnessione()


# Every edition of build tree `build`, into folder `uscita`.
def fotografa(v, build, uscita):
    build = os.path.abspath(build)
    os.makedirs(uscita, exist_ok=True)
    with ServerX(v.lavoro) as server:
        for nome in nomi(build):
            fotografaedizione(v, server, Edizione(build, nome), uscita)
