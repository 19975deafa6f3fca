# SPDX-License-Identifier: MIT
# An installed game, started the way a player starts it: the command typed
# in a folder with none of the game's files, in a private X server.
import os
import tempfile
import time

import numpy as np
from PIL import Image

from calcoli import BYTEPERSECONDO, campioni, forza
from gestore import volto
from processi import Gioco, casa
from scenari import ascoltato
from schermo import Schermo, ServerX


# Waits up to a minute for the window called `nome` while the program runs.
def aspettanominata(s, g, nome):
    for _ in range(1200):
        if g.esito(0) is not None:
            return None
        finestra = s.nominata(nome)
        if finestra is not None:
            return finestra
        time.sleep(0.05)
    return None


# SPACE (past the title) and ESC held together, let go and held again until
# the program ends, for a minute at most (keys that went down before the
# program looked at its keyboard are not seen); its exit status, or None.
def lascia(s, g):
    scadenza = time.monotonic() + 60
    while time.monotonic() < scadenza:
        s.tasto("space", True)
        s.tasto("Escape", True)
        esito = g.esito(0.5)
        s.tasto("Escape", False)
        s.tasto("space", False)
        if esito is not None:
            return esito
        time.sleep(0.1)
    return None


# The keys of a desktop entry, as a desktop reads them.
def vocedesktop(percorso):
    with open(percorso) as f:
        return dict(r.rstrip("\n").split("=", 1) for r in f if "=" in r and not r.startswith("#"))


# The window's icon is the menu's: its _NET_WM_ICON holds 16, 32 and 48
# pixel pictures, and the 48 pixel one is the installed 48x48 icon, pixel
# for pixel.
def iconafinestra(v, s, finestra, voce):
    _, _, misure = volto(s, finestra)
    if not v.controlla(f"the window has an icon at {misure}",
                       {(16, 16), (32, 32), (48, 48)} <= set(misure)):
        return
    valori, i = s.proprietadi(finestra, "_NET_WM_ICON") or [], 0
    while i + 2 < len(valori) and tuple(valori[i:i + 2]) != (48, 48):
        i += 2 + valori[i] * valori[i + 1]
    argb = np.array(valori[i + 2:i + 2 + 48 * 48], dtype=np.uint32)
    quadro = np.stack([(argb >> k) & 0xFF for k in (16, 8, 0, 24)], axis=-1).reshape(48, 48, 4)
    icone = os.path.join(os.path.dirname(voce), "..", "icons", "hicolor", "48x48", "apps")
    with Image.open(os.path.join(icone, "aerolla.png")) as f:
        menu = np.asarray(f.convert("RGBA"))
    v.controlla("the window's 48x48 icon is the menu's, pixel for pixel",
                quadro.shape == menu.shape and np.array_equal(quadro, menu))


# Checks that the desktop entry `voce` runs the program `eseguibile` in
# `cartella`, opens its window under the entry's name, with the entry's
# StartupWMClass as its WM_CLASS and the menu's icon, and ends cleanly
# (status 0) on SPACE (past the title) and ESC, as a player leaves it.
def gioca(v, voce, cartella, eseguibile):
    chiavi = vocedesktop(voce)
    comando, nome, classe = chiavi["Exec"], chiavi["Name"], chiavi.get("StartupWMClass")
    vuota = tempfile.mkdtemp(prefix="altrove-", dir=v.lavoro)
    with ServerX(v.lavoro) as server:
        s = Schermo(server.nome)
        g = Gioco(v.lavoro, os.path.basename(comando), [comando], vuota, {"DISPLAY": server.nome})
        v.giochi.append(g)
        s.finestra = aspettanominata(s, g, nome)
        if s.finestra is None:
            v.fatale(f'{comando} opens the window "{nome}" (output: {g.errore().strip()})')
        # (the program names and dresses its window a moment after it maps)
        scadenza = time.monotonic() + 5
        while volto(s, s.finestra)[0] != (classe, classe) and time.monotonic() < scadenza:
            time.sleep(0.05)
        wmclass, _, _ = volto(s, s.finestra)
        v.controlla(f"{comando}: the window's WM_CLASS {wmclass} is the entry's StartupWMClass "
                    f"{classe}", classe is not None and wmclass == (classe, classe))
        iconafinestra(v, s, s.finestra, voce)
        s.attiva()
        v.controlla(f"{comando} runs in {cartella}", os.readlink(f"/proc/{g.pid}/cwd") == cartella)
        v.controlla(f"{comando} runs {eseguibile}", os.readlink(f"/proc/{g.pid}/exe") == eseguibile)
        esito = lascia(s, g)
        if esito is None:
            v.fatale(f"{comando} ends on ESC")
        detto = " ".join(g.lamentele())
        v.controlla(f"{comando} plays and ends cleanly (status {esito}; output: {detto})",
                    esito == 0)


# Checks that `comando` plays the tune: its sound goes into a file while the
# title stands, and some half second of the first ten is loud (the tune
# starts once every file is loaded, which a busy machine slows, and the
# sound before it is silence); and no word that the tune cannot play.
def musica(v, comando, nome):
    suono = os.path.join(v.lavoro, nome + ".raw")
    vuota = tempfile.mkdtemp(prefix="altrove-", dir=v.lavoro)
    with ServerX(v.lavoro) as server:
        s = Schermo(server.nome)
        amb = {"DISPLAY": server.nome, "HOME": casa(v.lavoro, nome, "registra", suono)}
        g = Gioco(v.lavoro, nome + "-musica", [comando], vuota, amb)
        v.giochi.append(g)
        if aspettanominata(s, g, nome) is None:
            v.fatale(f'{comando} opens the window "{nome}" (output: {g.errore().strip()})')
        rms, da = 0.0, 0
        while rms <= 0.01 and da < 10 * BYTEPERSECONDO and (fino := ascoltato(suono, da, 0.5)):
            rms, da = forza(campioni(suono, da, fino))[0], fino
        g.ferma()
    detto = " ".join(g.lamentele())
    v.controlla(f"{comando} plays the tune (RMS {rms:.4f}; said: {detto})",
                rms > 0.01 and "cannot play" not in detto)
