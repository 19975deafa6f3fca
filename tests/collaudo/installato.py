# SPDX-License-Identifier: MIT
# An installed game, started the way a player starts it: the command typed
# in a folder with none of the game's files, in a private X server.
import os
import tempfile
import time

from calcoli import campioni, forza
from processi import Gioco, casa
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


# Checks that `comando` runs the program `eseguibile` in `cartella`, opens
# its window `nome`, and ends cleanly (status 0) on SPACE (past the title)
# and ESC, as a player leaves it.
def gioca(v, comando, cartella, eseguibile, nome):
    vuota = tempfile.mkdtemp(prefix="altrove-", dir=v.lavoro)
    with ServerX(v.lavoro) as server:
        s = Schermo(server.nome)
        g = Gioco(v.lavoro, nome, [comando], vuota, {"DISPLAY": server.nome})
        v.giochi.append(g)
        s.finestra = aspettanominata(s, g, nome)
        if s.finestra is None:
            v.fatale(f'{comando} opens the window "{nome}" (output: {g.errore().strip()})')
        s.attiva()
        v.controlla(f"{comando} runs in {cartella}", os.readlink(f"/proc/{g.pid}/cwd") == cartella)
        v.controlla(f"{comando} runs {eseguibile}", os.readlink(f"/proc/{g.pid}/exe") == eseguibile)
        esito = lascia(s, g)
        if esito is None:
            v.fatale(f"{comando} ends on ESC")
        detto = " ".join(g.lamentele())
        v.controlla(f"{comando} plays and ends cleanly (status {esito}; output: {detto})",
                    esito == 0)


# Checks that `comando` plays the tune: its sound into a file while the
# title stands for two seconds, and no word that the tune cannot play.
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
        time.sleep(2)
        g.ferma()
    rms = forza(campioni(suono))[0] if os.path.exists(suono) else 0.0
    detto = " ".join(g.lamentele())
    v.controlla(f"{comando} plays the tune (RMS {rms:.4f}; said: {detto})",
                rms > 0.01 and "cannot play" not in detto)
