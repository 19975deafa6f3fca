# SPDX-License-Identifier: MIT
# The real programs in a real window, as a player meets them: what each
# edition shows and plays, read off its description, and the bad starts a
# player's machine can give it.
import os
import re
import shutil
import struct
import subprocess
import tempfile
import time

import numpy as np
from PIL import Image
from Xlib import error

from calcoli import (BYTEPERSECONDO, campioni, differenza, forza, nitida, rigadiscorrimento,
                     scorrimento, trovasprite)
from edizioni import Edizione, nomi
from gestore import Gestore, volto
from processi import Gioco, attendi, casa, vivo
from schermo import Schermo, ServerX, riservavuoto

# The score line's deep blue.
BLU = (0, 0, 0xD7)

# The WM_CLASS of the dialog a refused start shows on Linux.
XMESSAGE = ("xmessage", "Xmessage")


# Starts edition ed on the server as run `nome`, its sound into `registrazione`
# (or `modo` "muto": no sound device), under the command `davanti` if given,
# with the program's `opzioni`, in its own folder unless told `cartella`.
def avvia(v, server, ed, nome, registrazione="/dev/null", modo="registra", davanti=(),
          opzioni=(), cartella=None):
    amb = {"HOME": casa(v.lavoro, nome, modo, registrazione), "DISPLAY": server.nome}
    g = Gioco(v.lavoro, nome, [*davanti, ed.programma, *opzioni], cartella or ed.cartella, amb)
    v.giochi.append(g)
    return g


# Bytes of the recording so far; the sound is written faster than it plays,
# so this marks a moment of the run in the recording.
def registrato(percorso):
    try:
        return os.path.getsize(percorso)
    except OSError:
        return 0


# Waits for the recording to hold `secondi` seconds of sound past the byte
# mark `da` (it comes at the mixer's pace, which a busy machine slows); the
# bytes it holds then.
def ascoltato(percorso, da, secondi):
    return attendi(lambda: registrato(percorso) >= da + int(secondi * BYTEPERSECONDO)) and \
        registrato(percorso)


# Takes screenshots until one shows `quadro` (the program draws it a moment
# after the window maps), for `secondi`; how many pixels the last one differs in.
def aspettaquadro(s, quadro, secondi=60):
    scadenza = time.monotonic() + secondi
    while True:
        d = differenza(s.foto(), quadro)
        if d < 100 or time.monotonic() > scadenza:
            return d
        time.sleep(0.2)


# Waits for the title picture and checks it is on the screen; the picture.
def aspettatitolo(v, s, ed, prima=""):
    presentazione = ed.figura("presentazione.bmp")
    d = aspettaquadro(s, presentazione)
    v.controlla(f"{prima}the title picture is on the screen ({d} pixels differ)", d < 100)
    return presentazione


# The title: its picture, ESC that leaves it there, the tune (with sound);
# the loudest 0.2 s of the tune, or None.
def titolo(v, s, ed, g, suono):
    presentazione = aspettatitolo(v, s, ed)
    s.tieni("Escape", 0.1)
    time.sleep(0.5)
    if not vivo(g.pid):
        v.fatale("ESC at the title ended the program")
    d = differenza(s.foto(), presentazione)
    v.controlla(f"after ESC at the title the program still shows the title ({d} pixels differ)",
                d < 100)
    if not ed.suoni:
        return None
    rms, _, forte = forza(campioni(suono, 0, registrato(suono)))
    v.controlla(f"the tune plays at the title (RMS {rms:.4f})", rms > 0.01)
    return forte


# Into play: at the title where there is one, SPACE tapped for `tocco`
# seconds, or else held until the title goes, as a player holds a key a
# sluggish game has not yet answered (a tap shorter than any look is
# `battute`'s); then the ship where a new game puts it. The moment play started, a screenshot
# of it and the ship's x there.
def ingioco(v, s, ed, prima="", tocco=None):
    w, h = ed.misure
    if ed.partita:
        presentazione = ed.figura("presentazione.bmp")
        andato = lambda: differenza(s.foto(), presentazione) > w * h // 8  # noqa: E731
        s.tasto("space", True)
        time.sleep(tocco or 0.05)
        if tocco is None:
            attendi(andato)
        s.tasto("space", False)
    inizio = time.monotonic()
    if ed.partita:
        attendi(andato)
        d = differenza(s.foto(), presentazione)
        come = "held until it went" if tocco is None else f"held {tocco * 1000:.0f} ms"
        v.controlla(f"{prima}SPACE {come} leaves the title ({d} pixels differ from it)",
                    d > w * h // 8)
    nave = ed.figura("player.bmp")

    def trovata():
        quadro = s.foto()
        x = trovasprite(quadro, nave, ed.ynave)
        return (quadro, x) if x is not None else None

    quadro, x = attendi(trovata) or (s.foto(), None)
    senza = "" if ed.partita else ", with no title"
    v.controlla(f"{prima}play starts{senza}: the ship is at ({ed.xnave},{ed.ynave}) (found at x={x})",
                x == ed.xnave)
    return inizio, quadro, x


# The score line of a new game on the screen is the game's own drawing of it.
def puntivite(v, build, ed, quadro):
    riferimento = os.path.join(v.lavoro, "punti.bmp")
    disegna = subprocess.run([os.path.join(build, "tests", "finestra", "finestra-punti"), ed.nome,
                              riferimento], cwd=ed.cartella, capture_output=True, text=True)
    if disegna.returncode != 0:
        v.fatale(f"cannot draw the reference score line: {disegna.stderr.strip()}")
    with Image.open(riferimento) as f:
        riga = np.asarray(f.convert("RGB"))
    h, w = riga.shape[:2]
    x, y = ed.punti
    schermo = quadro[y:y + h, x:x + w]
    d = differenza(schermo, riga, 0)
    v.controlla(f"the score line at ({x},{y}) is the one the game draws ({d} pixels differ)",
                d == 0)
    blu = int(np.all(schermo == BLU, axis=2).sum())
    v.controlla(f"the score line has {blu} pixels of colour #0000D7", blu > 100)


# The backdrop slides: a row that holds backdrop only is, a moment later, the
# earlier one moved left. The row used.
def scorre(v, s, ed, gioco1):
    riga = rigadiscorrimento(ed.figura("fondale.bmp"))

    def slitta():
        passo, quota = scorrimento(gioco1, s.foto(), riga)
        return (passo, quota) if passo > 0 and quota == 1.0 else None

    passo, quota = attendi(slitta) or scorrimento(gioco1, s.foto(), riga)
    v.controlla(f"the backdrop slid: row {riga} is the earlier one moved {passo} pixels left "
                f"(match {quota:.3f})", passo > 0 and quota == 1.0)
    return riga


# Starts the replay of a new game with Right held, in the background (it
# takes a while); its trace goes to lavoro/destra.txt.
def replaydestra(v, build, ed):
    with open(os.path.join(v.lavoro, "destra.txt"), "w") as uscita:
        replay = subprocess.Popen([os.path.join(build, "tools", "aerolla-replay"), ed.nome],
                                  stdin=subprocess.PIPE, stdout=uscita, cwd=ed.cartella, text=True)
    replay.stdin.write("S\n" + "R\n" * 200)
    replay.stdin.close()
    return replay


# Right held moves the ship to a place the replay says holding Right reaches.
def destra(v, s, ed, replay, x0):
    replay.wait()
    with open(os.path.join(v.lavoro, "destra.txt")) as f:
        posti = {int(m) for m in re.findall(rf" x=(\d+) y={ed.ynave} ", f.read())}
    s.tieni("Right", 0.4)
    x1 = trovasprite(s.foto(), ed.figura("player.bmp"), ed.ynave)
    v.controlla(f"holding Right moved the ship right along y={ed.ynave} (from x={x0} to x={x1})",
                x1 is not None and x0 is not None and x1 > x0)
    v.controlla(f"x={x1} is a place the replay reaches holding Right", x1 in posti)


# A missile fired flies ahead of the ship along the line of its nose; with
# sound, the fire cue is louder than the loudest of the tune at the title (or
# of the play before it, where there is no title).
def missile(v, s, ed, suono, fortetitolo):
    nave, razzo, linea = ed.figura("player.bmp"), ed.figura("missile.bmp"), ed.ynave + ed.ymuso
    # The SPACE that started play fired the game's first missile: let it fly
    # out first.
    attendi(lambda: trovasprite(s.foto(), razzo, linea) is None)
    primadelfuoco = registrato(suono)
    s.tieni("space", 0.1)

    def visti():
        quadro = s.foto()
        xs, xm = trovasprite(quadro, nave, ed.ynave, ed.ymuso), trovasprite(quadro, razzo, linea)
        return (xs, xm) if xs is not None and xm is not None else None

    xs, xm = attendi(visti) or (None, None)
    avanti = xs is not None and xm is not None and xm >= xs + ed.xmuso
    v.controlla(f"after SPACE the missile flies ahead of the ship (ship x={xs}, missile x={xm})",
                avanti and (xm - xs - ed.xmuso) % ed.passomissile == 0)
    if ed.suoni:
        prima = "at the title"
        if fortetitolo is None:  # no title: the play before the shot
            prima, fortetitolo = "before", forza(campioni(suono, 0, primadelfuoco))[2]
        _, _, fuoco = forza(campioni(suono, primadelfuoco, ascoltato(suono, primadelfuoco, 1)))
        v.controlla(f"after SPACE the fire cue sounds (loudest 0.2 s: {fuoco:.4f}; "
                    f"{prima}: {fortetitolo:.4f})", fuoco > 1.5 * fortetitolo)


# Play shows 60 frames a second, give or take 3, over the best 2 s of 3. A
# program kept from the processor by a busy machine shows fewer for a while,
# never more, and a wrong rate keeps showing: a reading out of bounds (the
# first is given) is taken again, up to six readings in all (on a machine
# loaded twelve times over, three in a row came out low).
def cadenza(v, s, ed, riga, misure):
    giusta = lambda fps: fps is not None and abs(fps - 60) <= 3  # noqa: E731
    while not giusta(misure[-1]) and len(misure) < 6:
        misure.append(s.cadenza(riga, ed.passoscroll, 3.0, 8))
    letture = ", ".join("-" if f is None else f"{f:.1f}" for f in misure)
    v.controlla(f"play shows {letture} frames a second (60 +- 3; the best 2 s of 3), counted "
                f"from the backdrop's slide along row {riga}", giusta(misure[-1]))


# ESC held `minimo` seconds at least and on until program g has gone, for
# 30 s at most; its status then (None if it still runs): a game kept from
# the processor answers late, and a player holds the key until it has.
def escfino(s, g, minimo=0.05):
    s.tasto("Escape", True)
    time.sleep(minimo)
    esito = g.esito(30)
    s.tasto("Escape", False)
    return esito


# ESC in play ends the program with status 0 and takes its window away.
def esc(v, s, ed, g):
    esito = escfino(s, g)
    v.controlla(f"ESC ends the program with status 0 (got {esito})", esito == 0)
    v.controlla("the window is gone", s.sparita(*ed.misure))


# Without sound the sound device hears nothing, or is never opened.
def silenzio(v, suono):
    if not os.path.exists(suono):
        v.ok("the sound device was never opened")
        return
    _, picco, _ = forza(campioni(suono))
    v.controlla(f"the sound device got only silence (peak {picco})", picco == 0)


# The window a program opens by default: the window manager's to manage,
# not full screen, the picture enlarged by the largest whole factor for
# which the window and its frame fit the desktop's work area, crisp pixels.
def finestrapredefinita(v, s, ed):
    (w, h), k = ed.misure, s.fattore
    v.controlla("the window manager manages the window", s.gestita())
    v.controlla("the window is not full screen",
                not s.intero() and s.dentro == (0, 0) and (k * w, k * h) != s.schermo)
    # The game leaves room for a frame of 16 pixels wide and 48 high, the
    # most the desktops we know put round a window (a Wayland compositor's
    # tells none): the next factor must not fit with that frame.
    sx, dx, su, giu = (s.proprieta("_NET_FRAME_EXTENTS") + [0] * 4)[:4]
    _, _, aw, ah = s.area()
    entra = lambda f, fw, fh: f * w + fw <= aw and f * h + fh <= ah  # noqa: E731
    v.controlla(f"the window shows the {w}x{h} picture {k} times over, the most that fits the "
                f"{aw}x{ah} work area with its frame ({sx}+{dx} by {su}+{giu})",
                entra(k, sx + dx, su + giu) and not entra(k + 1, max(sx + dx, 16), max(su + giu, 48)))
    v.controlla(f"its pixels are crisp ({k}x{k} blocks of one colour)",
                nitida(s.fotointera(), k))
    dimensioni(v, s)


# A window of fixed size tells the window manager so: its size hints give the
# window's own size as both the least and the largest, and the manager then
# offers no resizing or maximising (where it tells what it offers: sway
# does not).
def dimensioni(v, s):
    suggerite = s.finestra.get_wm_normal_hints()
    _, _, W, H = s.geometria()
    minima = suggerite and (suggerite.min_width, suggerite.min_height)
    massima = suggerite and (suggerite.max_width, suggerite.max_height)
    azioni = {s.d.get_atom_name(a) for a in s.proprieta("_NET_WM_ALLOWED_ACTIONS")}
    dice = s.d.intern_atom("_NET_WM_ALLOWED_ACTIONS") in (
        s.proprietadi(s.radice, "_NET_SUPPORTED") or [])
    vietate = azioni & {"_NET_WM_ACTION_RESIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ",
                        "_NET_WM_ACTION_MAXIMIZE_VERT"}
    v.controlla(f"its size hints say {W}x{H} is both the least and the largest size (least "
                f"{minima}, largest {massima}); the manager offers no resizing or maximising "
                f"({sorted(vietate)})",
                suggerite and suggerite.flags & 48 == 48 and minima == massima == (W, H)
                and (azioni or not dice) and not vietate)


# Full screen: the window covers the screen, the window manager shows it so,
# the picture in the middle as many whole times over as fits, black round it.
def coperto(v, s, ed, quando):
    w, h = ed.misure
    # The window manager may show the window at its size a moment before it
    # has moved it to the corner and taken its frame away.
    attendi(lambda: s.geometria() == (0, 0, *s.schermo) and s.intero())
    x, y, W, H = s.geometria()
    k, (dx, dy) = s.fattore, s.dentro
    v.controlla(f"{quando}: the window covers the {s.schermo[0]}x{s.schermo[1]} screen (it is "
                f"{W}x{H} at {x},{y}) and is full screen", (x, y, W, H) == (0, 0, *s.schermo)
                and s.intero() and k == min(W // w, H // h))

    # (the window's pixels before the game's first picture in it are the
    # compositor's to fill: XWayland's can hold what the window last showed)
    def mostrato():
        intera = s.fotointera()
        intera[dy:dy + k * h, dx:dx + k * w] = 0
        fuori[:] = [int(intera.any(axis=2).sum()), nitida(s.fotoarea(*s.posto()), k)]
        return not fuori[0] and fuori[1]
    fuori = []
    v.controlla(f"{quando}: the picture is {k} times over in the middle ({dx},{dy}), black round "
                f"it", attendi(mostrato, 5), f"{fuori[0]} pixels round it not black, crisp "
                f"{fuori[1]}")


# F11 (or Alt+Enter) switches; waits for the window to come to W x H.
def cambia(v, s, W, H, tasti="F11"):
    # (a player presses it in a window with the keyboard: sway leaves the
    # keyboard with no window for a moment after a switch now and then)
    attendi(s.hafuoco, 5)
    for t in tasti.split("+")[:-1]:
        s.tasto(t, True)
    s.tieni(tasti.split("+")[-1], 0.1)
    for t in tasti.split("+")[:-1]:
        s.tasto(t, False)
    if not s.aspettamisura(W, H):
        v.fatale(f"{tasti} did not make the window {W}x{H} (it is {s.geometria()[2:]})")


# Each window of the program's is called by its WM_CLASS as its desktop
# entry's StartupWMClass says, the program's name, in full screen as in the
# window: the desktop matches it to the menu's entry and icon by that.
def classi(v, s, ed, quando):
    trovate = set()
    for f in s._tutte(s.radice):
        try:
            classe = f.get_wm_class()
        except error.XError:
            continue  # gone while we looked
        if classe and not classe[0].lower().startswith(("openbox", "mutter")):  # the manager's
            trovate.add(classe)
    v.controlla(f"{quando}: each window of the program's is of the WM_CLASS {ed.nome} (found "
                f"{sorted(trovate)})", trovate == {(ed.nome, ed.nome)})


# Started with --fullscreen: full screen at the title (where there is one);
# F11 back to the window the program opens by default (`fattore` times the
# picture), where the title stays; Alt+Enter in play to full screen again,
# where play goes on; ESC ends it.
def schermointero(v, server, ed, fattore):
    w, h = ed.misure
    s = Schermo(server.nome)
    g = avvia(v, server, ed, "intero", opzioni=("--fullscreen",))
    if s.aspettafinestra(w, h) is None:
        v.fatale(f"no window appeared with --fullscreen ({g.errore().strip()})")
    prima = "with --fullscreen"
    coperto(v, s, ed, prima)
    classi(v, s, ed, prima)
    if ed.partita:
        aspettatitolo(v, s, ed, f"{prima}: ")
    cambia(v, s, fattore * w, fattore * h)
    v.controlla(f"F11 brings back the managed {fattore * w}x{fattore * h} window",
                s.gestita() and not s.intero() and s.dentro == (0, 0))
    classi(v, s, ed, "after F11")
    if ed.partita:
        aspettatitolo(v, s, ed, "after F11: ")
    ingioco(v, s, ed, "after F11: ")
    cambia(v, s, *s.schermo, "Alt_L+Return")
    coperto(v, s, ed, "Alt+Enter in play")
    classi(v, s, ed, "Alt+Enter in play")
    time.sleep(0.3)
    x = trovasprite(s.foto(), ed.figura("player.bmp"), ed.ynave)
    v.controlla(f"play goes on in full screen: the ship is on its line (x={x})", x is not None)
    esito = escfino(s, g)
    v.controlla(f"ESC in full screen ends the program with status 0 (got {esito})", esito == 0)
    if g.lamentele():
        v.male("it said on standard error: " + " / ".join(g.lamentele()))
    s.chiudiconnessione()


# The ways a player leaves, by turns: ESC in play, the close button at the
# title (in play where there is no title), the close button in play.
USCITE = ["ESC in play", "the close button at the title", "the close button in play"]


# How long after its window mapped the program showed a picture that is not
# all black, in seconds; None if none within `secondi`. A window that went
# meanwhile (a program may make its window again) is looked for afresh.
def primoquadro(s, secondi=30):
    inizio = time.monotonic()
    while time.monotonic() - inizio < secondi:
        try:
            if s.foto().any():
                return time.monotonic() - inizio
        except error.XError:
            s.aspettafinestra(*s.misure, max(0.1, inizio + secondi - time.monotonic()))
        time.sleep(0.05)
    return None


# One start and one quit of `modo`: its status within `limite` seconds of
# the key or the close (None if it still ran), or a word why there was none;
# the seconds from the start to the window, from the window to its first
# picture, and from the quit to the program's end (within 10 s, to tell a
# slow end from a hang).
def unauscita(v, server, s, ed, n, modo, davanti, tenuta, limite):
    inizio = time.monotonic()
    g = avvia(v, server, ed, f"{ed.nome}-uscita-{n}", davanti=davanti)
    if s.aspettafinestra(*ed.misure, 60) is None:
        return f"no window ({g.errore().strip()[:200]})", None, None, None
    finestra = time.monotonic() - inizio
    primo = primoquadro(s)
    if ed.partita:
        aspettaquadro(s, ed.figura("presentazione.bmp"))
    if modo != USCITE[1] and ed.partita:
        s.tieni("space", 0.3)
        w, h = ed.misure
        presentazione = ed.figura("presentazione.bmp")
        attendi(lambda: differenza(s.foto(), presentazione) > w * h // 8)
    time.sleep(0.3)
    quando = time.monotonic()
    if modo == USCITE[0]:  # held `tenuta` at least, and on until the program ends, as in esc()
        s.tasto("Escape", True)
        time.sleep(tenuta)
    else:
        s.chiudi(s.finestra)
    esito = g.esito(max(0.0, quando + limite - time.monotonic()))
    s.tasto("Escape", False)
    if esito is None:
        g.esito(max(0.0, quando + 10 - time.monotonic()))
    fine = time.monotonic() - quando if not vivo(g.pid) else None
    g.ferma()
    s.sparita(*ed.misure)  # the next start's window is the next program's
    return esito, finestra, primo, fine


# Seconds as the report shows them.
def secondi(valori):
    return " ".join("-" if t is None else f"{t:.2f}" for t in valori)


# `volte` starts of edition ed, each left one of the ways in USCITE by turns;
# every one must end with status 0 within `limite` seconds, and show its
# first picture within `primo` seconds of its window where told.
def uscite(v, server, ed, volte, davanti=(), tenuta=0.1, limite=30.0, primo=None):
    s = Schermo(server.nome)
    pulite, finestre, primi, fini = 0, [], [], []
    for n in range(volte):
        modo = USCITE[n % 3]
        if modo == USCITE[1] and not ed.partita:
            modo = USCITE[2]
        esito, finestra, quadro, fine = unauscita(v, server, s, ed, n, modo, davanti, tenuta,
                                                  limite)
        pulite += esito == 0
        finestre.append(finestra)
        primi.append(quadro)
        fini.append(fine)
        presto = primo is None or (quadro is not None and quadro <= primo)
        v.controlla(f"{ed.nome}, start {n + 1}: {modo} ends it with status 0 within {limite:g} s "
                    f"(got {esito}; ended {secondi([fine])} s after); window after "
                    f"{secondi([finestra])} s, its first picture {secondi([quadro])} s later",
                    esito == 0 and presto)
    print(f"   {ed.nome}: {pulite}/{volte} quits clean; seconds from the start to the window: "
          f"{secondi(finestre)}; from the window to its first picture: {secondi(primi)}; "
          f"from the quit to the end ('-': still running {max(limite, 10):g} s after): "
          f"{secondi(fini)}",
          flush=True)
    s.chiudiconnessione()


# A second run closed from the window's close button: at the title where
# there is one, in play otherwise.
def chiusura(v, server, s, ed):
    g = avvia(v, server, ed, "chiusa", os.path.join(v.lavoro, "chiusa.raw"))
    if s.aspettafinestra(*ed.misure) is None:
        v.fatale("no window appeared in the second run")
    if ed.partita:
        quando = "at the title"
        if aspettaquadro(s, ed.figura("presentazione.bmp")) >= 100:
            v.fatale("no title in the second run")
    else:
        quando = "in play"
        time.sleep(0.5)
    finestra = s.nominata(ed.titolo)
    if finestra is None:
        v.fatale(f"no window called {ed.nome} to close")
    s.chiudi(finestra)
    esito = g.esito(30)
    v.controlla(f"the close button ends the program {quando} with status 0 (got {esito})",
                esito == 0)
    v.controlla("the window is gone after the close button", s.sparita(*ed.misure))


# Keys tapped down and up in the same instant, as a fast tap or a remote
# desktop sends them, so that no look of the game's can fall between the
# two: SPACE at the title starts play, ESC in play ends the run with status
# 0. Run `nome`, under the command `davanti` if given.
def battute(v, server, ed, nome="battute", davanti=()):
    w, h = ed.misure
    s = Schermo(server.nome)
    g = avvia(v, server, ed, nome, davanti=davanti)
    if s.aspettafinestra(w, h, 60) is None:
        v.fatale(f"tapped keys: no window appeared ({g.errore().strip()[:300]})")
    nave = ed.figura("player.bmp")
    if ed.partita:
        presentazione = aspettatitolo(v, s, ed, "tapped keys: ")
        s.batti("space")
        andato = attendi(lambda: differenza(s.foto(), presentazione) > w * h // 8, 10)
        v.controlla("SPACE tapped down and up in the same instant leaves the title", andato)
        if not andato:
            g.ferma()
            return
    x = attendi(lambda: trovasprite(s.foto(), nave, ed.ynave))
    v.controlla(f"after the tap play starts: the ship is at ({ed.xnave},{ed.ynave}) (found at "
                f"x={x})", x == ed.xnave)
    s.batti("Escape")
    esito = g.esito(30)
    v.controlla(f"ESC tapped so in play ends the program with status 0 (got {esito})", esito == 0)
    if esito is None:
        g.ferma()
    s.sparita(w, h)
    s.chiudiconnessione()


# One edition in a real window from start to ESC, then closed from the close
# button in a second run, then with keys tapped in a third.
def finestra(v, build, nome):
    build = os.path.abspath(build)
    ed = Edizione(build, nome)
    w, h = ed.misure
    suono = os.path.join(v.lavoro, "suono.raw")
    with ServerX(v.lavoro) as server:
        s = Schermo(server.nome)
        g = avvia(v, server, ed, nome, suono)
        if s.aspettafinestra(w, h) is None:
            v.fatale(f"no {w}x{h} window appeared")
        v.ok(f"a window showing the {w}x{h} picture {s.fattore} times over appeared")
        v.controlla(f"the window is called {ed.titolo}", s.aspettanominata(ed.titolo) is not None)
        finestrapredefinita(v, s, ed)
        replay = replaydestra(v, build, ed)
        fortetitolo = titolo(v, s, ed, g, suono) if ed.partita else None
        # A player's quick tap, shorter than the title's showings are apart.
        _, gioco1, x0 = ingioco(v, s, ed, tocco=0.08)
        if ed.partita:
            puntivite(v, build, ed, gioco1)
        riga = scorre(v, s, ed, gioco1)
        # Meanwhile the first missile of a game with a title flies out.
        misure = [s.cadenza(riga, ed.passoscroll, 3.0, 8)]
        destra(v, s, ed, replay, x0)
        missile(v, s, ed, suono, fortetitolo)
        cadenza(v, s, ed, riga, misure)
        esc(v, s, ed, g)
        if g.lamentele():
            v.male("the program said on standard error: " + " / ".join(g.lamentele()))
        if not ed.suoni:
            silenzio(v, suono)
        fattore = s.fattore
        chiusura(v, server, s, ed)
        battute(v, server, ed)
        schermointero(v, server, ed, fattore)


# Every edition started and left again and again, the ways a player leaves
# by turns: a shutdown that races the window manager shows in some runs only.
def uscitelinux(v, build):
    build = os.path.abspath(build)
    with ServerX(v.lavoro) as server:
        for nome in nomi(build):
            uscite(v, server, Edizione(build, nome), 6)


# Status 1 and the words expected on standard error ("..." for any text), in
# one line that starts with the program's name; no signal, no core dump.
def finisceconerrore(v, g, caso, parole):
    esito = g.esito(30)
    v.controlla(f"{caso}: status 1 (got {esito})", esito == 1)
    detto = g.errore()
    modello = re.escape(parole).replace(re.escape("..."), ".*")
    v.controlla(f'{caso}: says "{parole}" on standard error',
                re.search(rf"^{re.escape(g.nome)}: .*{modello}", detto, re.M))
    if re.search(r"signal|segmentation|core dumped|abort", detto, re.I):
        v.male(f"{caso}: crashed: {detto}")
    volte = sum(bool(re.search(modello, r)) for r in g.lamentele())
    righe = len(g.lamentele())
    v.controlla(f"{caso}: said once, in the one line on standard error ({volte} times, "
                f"{righe} lines)", volte == 1 and righe == 1)
    for riga in g.lamentele():
        print("   said:", riga)


# Files that once crashed or hung the real program, each in a copy of the
# edition's folder: a picture whose colour masks make it 16-bit under a
# 24-bit header, and (where the edition plays one) a tune that lasts no time,
# which the player restarted for ever inside its timer, ESC never heard.
def dannati(v, ed):
    maschere = struct.pack("<3I", 0x7C00, 0x3E0, 0x1F)
    pixel = bytes(16)
    immagine = (b"BM" + struct.pack("<IIII", 66 + len(pixel), 0, 66, 40)
                + struct.pack("<iiHHII", 2, 2, 1, 24, 3, len(pixel)) + bytes(16) + maschere + pixel)
    casi = [("player.bmp", immagine, "colour masks do not match its depth")]
    if ed.suoni:
        musica = (b"MThd" + struct.pack(">IHHH", 6, 1, 1, 96) + b"MTrk" + struct.pack(">I", 4)
                  + b"\0\xff\x2f\0")
        casi.append(("musicagioco.mid", musica, "lasts no time"))
    for file, dati, parole in casi:
        cartella = tempfile.mkdtemp(prefix="dannata-", dir=v.lavoro)
        shutil.copytree(ed.cartella, cartella, dirs_exist_ok=True)
        with open(os.path.join(cartella, file), "wb") as f:
            f.write(dati)
        yield f"{ed.nome} with a damaged {file}", cartella, {}, [], f'"{file}" from ...{parole}'


# Waits for the dialog a refused start shows (a new window of the manager's,
# called by the edition's menu name, of the WM_CLASS `classe` where told)
# while the program waits on it and its window is gone; keeps a screenshot of
# it (also in $FOTO, where set) and closes it through the manager, as the
# player would.
def dialogo(v, s, gestore, g, ed, caso, prima, secondi=20, classe=None):
    # (the program's own window, shown for a moment before some refusals, has
    # the same title, and the edition's size at the scale the screen gave it)
    f = gestore.nuovo(prima, secondi, ed.titolo, classe, ed.misure)
    if f is None:
        altre = [volto(s, f)[:2] for f in gestore.clienti() if f.id not in prima]
        v.male(f'{caso}: a dialog "{ed.titolo}" shows the refusal (none in {secondi} s; '
               f"new windows: {altre})")
        return
    v.ok(f'{caso}: a dialog "{ed.titolo}" ({volto(s, f)[0]}) shows the refusal')
    attendi(lambda: not s.finestre(*ed.misure))
    v.controlla(f"{caso}: the program waits on it, its own window gone",
                vivo(g.pid) and not s.finestre(*ed.misure))
    foto = f"dialogo-{ed.nome}-{len(v.giochi)}.png"
    s.fotografa(f, os.path.join(v.lavoro, foto))
    if os.environ.get("FOTO"):
        s.fotografa(f, os.path.join(os.environ["FOTO"], foto))
    s.chiudi(f)


# A folder of the edition's files with one left out.
def senzafile(v, ed, file):
    cartella = tempfile.mkdtemp(prefix=f"senza-{file}-", dir=v.lavoro)
    for nome in os.listdir(ed.cartella):
        if nome != file:
            os.symlink(os.path.join(ed.cartella, nome), os.path.join(cartella, nome))
    return cartella


# A start with no display, a display where no server runs, an option the
# game does not know, a folder without the game's files, damaged files, and
# one without the ship's picture (read once the screen is open): each ends
# with status 1 and its one line on standard error; where there is a display
# and no terminal, after a dialog that says it. With a terminal for standard
# error, no dialog.
def partenzesbagliate(v, s, server, ed, vuota):
    gestore = Gestore(s)
    senzanave = senzafile(v, ed, "player.bmp")
    altrove = tempfile.mkdtemp(prefix="altrove-", dir=v.lavoro)
    casi = [(f"{ed.nome} with no DISPLAY", ed.cartella, {"DISPLAY": None}, [], "display"),
            (f"{ed.nome} with DISPLAY={vuota}, where no server runs", ed.cartella,
             {"DISPLAY": vuota}, [], "display"),
            (f"{ed.nome} with an option it does not know", ed.cartella, {}, ["--fulscreen"],
             'unknown option "--fulscreen" (the options are --window and --fullscreen)')]
    casi += list(dannati(v, ed))
    mancante = f'cannot load "player.bmp" from {senzanave}: no such file'
    casi += [(f"{ed.nome} without player.bmp, no terminal", senzanave, {}, [], mancante),
             (f"{ed.nome} without player.bmp, in a terminal", senzanave, {"terminale": True}, [],
              mancante)]
    casi += [(f"{ed.nome} in a folder without its files{dove}", altrove, ambiente, [],
              f'cannot load "..." from {altrove}')
             for dove, ambiente in (("", {}), (", in a terminal", {"terminale": True}))]
    for caso, cartella, ambiente, opzioni, parole in casi:
        amb = {"HOME": casa(v.lavoro, "guasti"), "DISPLAY": server.nome}
        amb.update(ambiente)
        terminale = amb.pop("terminale", False)
        prima = [f.id for f in gestore.clienti()]
        g = Gioco(v.lavoro, ed.nome, [ed.programma, *opzioni], cartella, amb, terminale)
        v.giochi.append(g)
        schermo = amb["DISPLAY"] == server.nome
        if schermo and not terminale:
            dialogo(v, s, gestore, g, ed, caso, prima, classe=XMESSAGE)
        finisceconerrore(v, g, caso, parole)
        if schermo and terminale:
            v.controlla(f"{caso}: no dialog", gestore.nuovo(prima, 0.1) is None)
    nominato = re.search(r'cannot load "([^"]*)"', g.errore())
    nominato = nominato and nominato.group(1)
    v.controlla(f'{ed.nome} in a folder without its files names one of them ("{nominato}")',
                nominato and os.path.isfile(os.path.join(ed.cartella, nominato)))


# No sound device: the default ALSA device names a card that is not there;
# play goes on, and the program says once that it plays in silence.
def senzasuono(v, server, ed):
    s = Schermo(server.nome)
    g = avvia(v, server, ed, ed.nome + "-muto", modo="muto")
    if s.aspettafinestra(*ed.misure) is None:
        v.fatale(f"{ed.nome} with no sound device: no window appeared")
    prima = f"{ed.nome} with no sound device: "
    if ed.partita:
        aspettatitolo(v, s, ed, prima)
    ingioco(v, s, ed, prima)
    esito = escfino(s, g)
    v.controlla(f"{ed.nome} with no sound device: ESC ends it with status 0 (got {esito})",
                esito == 0)
    volte = g.errore().count("playing in silence")
    v.controlla(f"{ed.nome} with no sound device: it says once that it plays in silence "
                f"({volte} times)", volte == 1)
    s.chiudiconnessione()


# What goes wrong on a player's machine, for every edition.
def guasti(v, build):
    build = os.path.abspath(build)
    vuota, blocco = riservavuoto()
    try:
        with ServerX(v.lavoro) as server:
            s = Schermo(server.nome)
            for nome in nomi(build):
                ed = Edizione(build, nome)
                partenzesbagliate(v, s, server, ed, vuota)
                if ed.suoni:
                    senzasuono(v, server, ed)
    finally:
        os.remove(blocco)
