# SPDX-License-Identifier: MIT
# The editions as the game describes them: the names from `aerolla-edizioni`
# and each edition's key=value lines, with numbers made numbers and sizes
# and places made pairs. The harness decides what to look for from these, never
# from an edition's name.
import os
import subprocess

import numpy as np
from PIL import Image


# The edition tool of a build tree.
def strumento(build):
    return os.path.join(build, "tools", "aerolla-edizioni")


# The names of all editions, in the game's order.
def nomi(build):
    uscita = subprocess.run([strumento(build)], capture_output=True, text=True, check=True)
    return uscita.stdout.split()


# The editions a tool's command line asked for, each one the build `build`
# has (else the parser `p` says so and ends the run); none asked for, the
# `predefinite` (None: all of them).
def chieste(p, build, edizioni, predefinite):
    try:
        tutte = nomi(build)
    except OSError:
        p.error(f"{build} is no build folder with tools/aerolla-edizioni")
    for nome in edizioni:
        if nome not in tutte:
            p.error(f'{build} has no edition "{nome}" (it has: {" ".join(tutte)})')
    return edizioni or (tutte if predefinite is None else predefinite)


# One value of the description: a number, a pair (a size WxH, a place X,Y)
# or the text.
def _valore(testo):
    if testo.lstrip("-").isdigit():
        return int(testo)
    for segno in "x,":
        parti = testo.split(segno)
        if len(parti) == 2 and all(p.lstrip("-").isdigit() for p in parti):
            return int(parti[0]), int(parti[1])
    return testo


class Edizione(dict):
    # The description of edition `nome` in build tree `build`, and where its
    # program and asset folder are.
    def __init__(self, build, nome):
        build = os.path.abspath(build)
        uscita = subprocess.run([strumento(build), nome], capture_output=True, text=True, check=True)
        for riga in uscita.stdout.splitlines():
            chiave, _, testo = riga.partition("=")
            self[chiave] = _valore(testo)
        self.programma = os.path.join(build, "programs", nome)
        self.cartella = os.path.join(build, "assets", nome)

    # ed.ynave for ed["ynave"]: the keys read as the game's own field names.
    def __getattr__(self, chiave):
        try:
            return self[chiave]
        except KeyError:
            raise AttributeError(chiave) from None

    # The size of its screen, (w, h).
    @property
    def misure(self):
        return self["larghezza"], self["altezza"]

    # One of its pictures (a BMP of the asset folder) as rows of (r, g, b).
    def figura(self, nome):
        with Image.open(os.path.join(self.cartella, nome)) as f:
            return np.asarray(f.convert("RGB"))
