# SPDX-License-Identifier: MIT
# The sound on a player's machine when something is missing: no sound card,
# no MIDI patch set (strumenti/ gone), or a patch set whose links lead
# nowhere (an old install whose freepats was removed). Each time standard
# error holds one line of the game's own saying so, and play goes on: with
# no patch set the title is silent but the cues still sound.
import os
import re
import shutil
import tempfile

from calcoli import campioni, forza
from edizioni import Edizione, nomi
from processi import Gioco, casa
from scenari import ascoltato, aspettatitolo, esc
from schermo import Schermo, ServerX


# A copy of the edition's folder without its strumenti/.
def senzastrumenti(v, ed):
    copia = tempfile.mkdtemp(prefix="cartella-", dir=v.lavoro)
    for f in os.listdir(ed.cartella):
        if os.path.isfile(os.path.join(ed.cartella, f)):
            shutil.copy(os.path.join(ed.cartella, f), copia)
    return copia


# A patch set as builds once made it: an index of names relative to
# strumenti/, and links to freepats' folders, which are not there.
def rotta(v, ed):
    copia = senzastrumenti(v, ed)
    os.mkdir(os.path.join(copia, "strumenti"))
    with open(os.path.join(ed.cartella, "strumenti", "default.cfg")) as f:
        indice = re.sub(r"(\s)/\S*/(Tone_000|Drum_000)/", r"\1\2/", f.read())
    with open(os.path.join(copia, "strumenti", "default.cfg"), "w") as f:
        f.write(indice)
    for gruppo in ("Tone_000", "Drum_000"):
        os.symlink(os.path.join(v.lavoro, "tolto", gruppo),
                   os.path.join(copia, "strumenti", gruppo))
    return copia


# Standard error is one line, the game's own, matching `parole`.
def unariga(v, caso, g, parole):
    detto = g.errore().splitlines()
    v.controlla(f"{caso}: standard error is one line of the game's own: {' | '.join(detto)[:400]}",
                len(detto) == 1 and re.match(rf"{re.escape(g.nome)}: .*{parole}", detto[0]))


# Starts the program as run `caso` in `cartella`, the sound as `modo` says;
# its window up.
def avviain(v, server, s, ed, caso, cartella, modo="registra", suono="/dev/null"):
    file = re.sub(r"\W+", "-", caso)
    amb = {"HOME": casa(v.lavoro, file, modo, suono), "DISPLAY": server.nome}
    g = Gioco(v.lavoro, file, [ed.programma], cartella, amb)
    g.nome = ed.nome  # the name its lines start with
    v.giochi.append(g)
    if s.aspettafinestra(*ed.misure) is None:
        v.fatale(f"{caso}: no window appeared")
    aspettatitolo(v, s, ed, f"{caso}: ")
    return g


# No patch set: a silent title, the fire cue in play, ESC ends, one line.
def senzamusica(v, server, s, ed, caso, cartella, parole):
    suono = os.path.join(v.lavoro, re.sub(r"\W+", "-", caso) + ".raw")
    g = avviain(v, server, s, ed, caso, cartella, suono=suono)
    titolo = ascoltato(suono, 0, 2)
    s.tieni("space", 0.3)
    rms, _, _ = forza(campioni(suono, 0, titolo))
    _, _, cue = forza(campioni(suono, titolo, ascoltato(suono, titolo, 1)))
    v.controlla(f"{caso}: the title is silent (RMS {rms:.4f})", rms < 0.002)
    v.controlla(f"{caso}: the fire cue sounds in play (loudest 0.2 s: {cue:.4f})", cue > 0.01)
    esc(v, s, ed, g)
    unariga(v, caso, g, parole)


# Every edition with sound, in the three cases.
def sonoro(v, build):
    build = os.path.abspath(build)
    with ServerX(v.lavoro) as server:
        s = Schermo(server.nome)
        for nome in nomi(build):
            ed = Edizione(build, nome)
            if not ed.suoni or not ed.partita:
                continue
            g = avviain(v, server, s, ed, f"{nome} with no sound card", ed.cartella, "muto")
            s.tieni("space", 0.3)
            esc(v, s, ed, g)
            unariga(v, f"{nome} with no sound card", g, "playing in silence")
            senzamusica(v, server, s, ed, f"{nome} with no strumenti/", senzastrumenti(v, ed),
                        "the tune cannot play: no MIDI patch set in .*/strumenti; "
                        "playing without music")
            senzamusica(v, server, s, ed, f"{nome} with links to nowhere", rotta(v, ed),
                        "the tune cannot play: .*/strumenti lacks (\\d+) of its \\1 patches .*; "
                        "playing without music")
