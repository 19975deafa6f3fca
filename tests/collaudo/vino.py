# SPDX-License-Identifier: MIT
# One edition of the Windows build in a window under Wine and openbox,
# started in its own folder of the zip's (or the installed) tree as a double
# click starts it: the window as on Linux (managed, a whole multiple of the
# picture, crisp), its first picture within 2 s, the title where the edition
# has one, SPACE, the ship where a new game puts it, the score line, the
# backdrop moving, the frame rate, ESC ending with status 0, and sound in the
# recording where the edition has sound. Then SPACE and ESC tapped down and
# up in the same instant, in a run of their own. Then started from another folder,
# with F11 to full screen and back, and closed. And, in a scenario of its
# own, started and left twenty times. WINEPREFIX names the run's prefix;
# each scenario plays in a copy of it.
import os
import shutil
import subprocess

import numpy as np

import schermi
import sosta
from edizioni import Edizione
from gestore import Gestore
from processi import Gioco
from scenari import (aspettatitolo, avvia, battute, cadenza, cambia, coperto, dialogo, escfino,
                     finestrapredefinita, finisceconerrore, ingioco, primoquadro, puntivite,
                     scorre, senzafile, uscite)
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


# ESC held half a second at least, and on until the program ends, as a
# player holds a key a slow game has not yet answered (on a busy machine Wine
# hands Allegro's input thread the press and the release together; that such
# a tap is heard is `battute`'s to show).
def esclungo(v, s, ed, g):
    esito = escfino(s, g, 0.5)
    v.controlla(f"ESC ends the program with status 0 (got {esito})", esito == 0)
    v.controlla("the window is gone", s.sparita(*ed.misure))


# Edition `nome` from the tree `albero` (<edition>/<edition>.exe beside its
# files), described by the native build `build`.
def edizionewindows(v, build, albero, nome):
    ed = Edizione(os.path.abspath(build), nome)
    ed.cartella = os.path.join(os.path.abspath(albero), nome)
    ed.programma = os.path.join(ed.cartella, nome + ".exe")
    if not os.path.isfile(ed.programma):
        v.fatale(f"no {ed.programma}")
    return ed


# Started from another folder, as a shortcut or a console elsewhere starts
# it: it finds its files beside the program; F11 covers the screen and
# brings the window back; the close button ends it.
def altrove(v, server, ed, fattore):
    w, h = ed.misure
    s = Schermo(server.nome)
    g = avvia(v, server, ed, "altrove", davanti=("wine",), cartella=v.lavoro)
    if s.aspettafinestra(w, h, 60) is None:
        v.fatale(f"started from {v.lavoro}: no window ({g.errore().strip()[:300]})")
    if ed.partita:
        aspettatitolo(v, s, ed, f"started from {v.lavoro}: ")
    else:
        ingioco(v, s, ed, f"started from {v.lavoro}: ")
    cambia(v, s, *s.schermo)
    coperto(v, s, ed, "F11")
    cambia(v, s, fattore * w, fattore * h)
    v.controlla(f"F11 again brings back the managed {fattore * w}x{fattore * h} window",
                s.gestita() and not s.intero())
    s.chiudi(s.finestra)
    esito = g.esito(30)
    v.controlla(f"the close button ends it with status 0 (got {esito})", esito == 0)
    s.chiudiconnessione()


# Edition `nome` of the tree `albero` started and left twenty times.
def uscitewindows(v, build, albero, nome):
    ed = edizionewindows(v, build, albero, nome)
    prefisso = prefissoproprio(v)
    try:
        with ServerX(v.lavoro) as server:
            uscite(v, server, ed, 20, davanti=("wine",), tenuta=0.5, primo=30.0)
    finally:
        spegnivino(prefisso)


# The full edition on screens small and large, as on Linux (schermi.py);
# Wine's desktop process is of one X server, so its server stops after each.
def schermiwindows(v, build, albero):
    ed = edizionewindows(v, build, albero, "aerolla")
    prefisso = prefissoproprio(v)
    try:
        schermi.suschermi(v, ed, ("wine",), lambda: subprocess.run(["wineserver", "-k"]))
    finally:
        spegnivino(prefisso)


# Edition `nome` of the tree `albero` in play, then started from elsewhere.
def windows(v, build, albero, nome):
    build = os.path.abspath(build)
    ed = edizionewindows(v, build, albero, nome)
    w, h = ed.misure
    suono = os.path.join(v.lavoro, "suono.raw")
    prefisso = prefissoproprio(v)
    try:
        with ServerX(v.lavoro) as server:
            s = Schermo(server.nome)
            g = avvia(v, server, ed, nome, suono, davanti=("wine",))
            if s.aspettafinestra(w, h, 60) is None:
                v.fatale(f"no window showing a {w}x{h} picture appeared ({g.errore().strip()})")
            primo = primoquadro(s)
            v.controlla(f"a window showing the {w}x{h} picture {s.fattore} times over appeared, "
                        f"its first picture {primo and round(primo, 2)} s after it",
                        primo is not None)
            v.controlla(f"the window is called {ed.titolo}",
                        s.aspettanominata(ed.titolo) is not None)
            finestrapredefinita(v, s, ed)
            if ed.partita:
                aspettatitolo(v, s, ed)
            _, gioco1, _ = ingioco(v, s, ed)
            if ed.partita:
                puntivite(v, build, ed, gioco1)
            riga = scorre(v, s, ed, gioco1)
            cadenza(v, s, ed, riga, [s.cadenza(riga, ed.passoscroll, 3.0, 8)])
            esclungo(v, s, ed, g)
            # Wine's own lines aside, the program says nothing: with no pad
            # neither does its watch on the pads.
            proprie = [r for r in g.errore().splitlines() if r.startswith(f"{ed.nome}:")]
            v.controlla(f"the program said nothing on standard error ({proprie[:3]})", not proprie)
            if ed.suoni:
                rms = rmsvino(suono)
                v.controlla(f"there is sound in the recording (RMS {rms:.4f})", rms > 0.01)
            fattore = s.fattore
            s.chiudiconnessione()
            battute(v, server, ed, davanti=("wine",))
            altrove(v, server, ed, fattore)
    finally:
        spegnivino(prefisso)


# Edition `nome` of the tree `albero` started without its ship's picture, as
# a double click starts it: a message box (a new window of the manager's,
# called by the edition's menu name) tells it while the program waits; once
# it is closed through the manager the program ends with status 1 and its
# line on standard error.
def rifiuto(v, build, albero, nome):
    ed = Edizione(os.path.abspath(build), nome)
    ed.cartella = os.path.join(os.path.abspath(albero), nome)
    cartella = senzafile(v, ed, "player.bmp")
    caso = f"{nome}.exe without player.bmp"
    prefisso = prefissoproprio(v)
    try:
        with ServerX(v.lavoro) as server:
            s = Schermo(server.nome)
            gestore = Gestore(s)
            prima = [f.id for f in gestore.clienti()]
            g = Gioco(v.lavoro, nome, ["wine", os.path.join(cartella, nome + ".exe")], cartella,
                      {"DISPLAY": server.nome})
            v.giochi.append(g)
            dialogo(v, s, gestore, g, ed, caso, prima, 60)
            finisceconerrore(v, g, caso, 'cannot load "player.bmp" from ')
    finally:
        spegnivino(prefisso)


# The pause and the volume of edition `nome` of the tree `albero` under Wine
# (sosta.py), its sound recorded as Wine's file device writes it.
def sostawindows(v, build, albero, nome):
    ed = edizionewindows(v, build, albero, nome)
    suono = os.path.join(v.lavoro, "suono.raw")
    prefisso = prefissoproprio(v)
    try:
        with ServerX(v.lavoro) as server:
            g = avvia(v, server, ed, nome, suono, davanti=("wine",))
            figure = sosta.scenario(v, server, ed, g,
                                    sosta.Registrazione(suono, True) if ed.suoni else None, True)
            if figure:
                print(f"   RMS over 4 s before minus six times: {figure[0]:.4f}, after: "
                      f"{figure[1]:.4f}", flush=True)
            suono = os.path.join(v.lavoro, "tasti.raw")
            g = avvia(v, server, ed, nome + "-tasti", suono, davanti=("wine",))
            sosta.tasti(v, server, ed, g, sosta.Registrazione(suono, True) if ed.suoni else None)
    finally:
        spegnivino(prefisso)
