# SPDX-License-Identifier: MIT
# A pad in a real window: the program under a window manager, its pad a
# named pipe that Allegro's own Linux joystick driver reads (the allegro.cfg
# in the run's HOME names it; the preloaded aerolla-padfinto library answers
# the joystick ioctls on it), the harness writing the js_event records a
# pad sends. Back at the title, Start, the d-pad, A, the keyboard and the pad
# held together, the pad unplugged, Start pausing play and going on, Back
# in play; a pad plugged in only once the program is up, at the title and
# in play, pulled out and plugged back in again and again, then a second
# pad beside it; and a run with no pad.
import errno
import os
import struct
import time

from Xlib import X

from calcoli import differenza, trovasprite
from edizioni import Edizione
from processi import Gioco, casa, vivo
from scenari import aspettatitolo, escfino
from schermo import Schermo, ServerX
from sosta import cambiato, davanti, fermo, fermoconscatola

BOTTONE, ASSE, INIZIO = 0x01, 0x02, 0x80
A, BACK, START = 0, 6, 7  # an Xbox pad's buttons as the xpad driver numbers them
CROCEX = 6  # its d-pad's horizontal axis
FOTOGRAMMA = 1 / 60


class Pad:
    # The device file for a run in lavoro (made now if `innestato`); the
    # writing end opens once the program has opened the reading one.
    def __init__(self, lavoro, nome, innestato=True):
        self.percorso = os.path.join(lavoro, nome + "-js0")
        if innestato:
            os.mkfifo(self.percorso)
        self.fd = None

    # Plugged in while the program runs: the device node made, as the kernel
    # makes it, then its writing end opened as soon as the program reads it
    # (the seconds that took), `secondi` at most; None if it never did.
    def innesta(self, secondi=10):
        os.mkfifo(self.percorso)
        t0 = time.monotonic()
        while time.monotonic() - t0 < secondi:
            try:
                self.collega()
                return time.monotonic() - t0
            except OSError as e:
                if e.errno != errno.ENXIO:  # no reader yet
                    raise
            time.sleep(0.002)
        return None

    # Pulled out: the kernel hangs up and takes the node away.
    def estrai(self):
        self.stacca()
        os.unlink(self.percorso)

    def collega(self):
        self.fd = os.open(self.percorso, os.O_WRONLY | os.O_NONBLOCK)
        for a in range(8):  # what the kernel sends a new reader: axes at rest
            self.manda(ASSE | INIZIO, a, -32767 if a in (2, 5) else 0)

    def manda(self, tipo, numero, valore):
        os.write(self.fd, struct.pack("<IhBB", int(time.monotonic() * 1000) & 0xFFFFFFFF,
                                      valore, tipo, numero))

    def bottone(self, n, giu):
        self.manda(BOTTONE, n, 1 if giu else 0)

    def premi(self, n, secondi=0.15):
        self.bottone(n, True)
        time.sleep(secondi)
        self.bottone(n, False)

    def croce(self, x):
        self.manda(ASSE, CROCEX, x)

    def stacca(self):
        os.close(self.fd)
        self.fd = None


# Starts the edition with `dispositivo` as its first joystick (and
# `secondo`, where given, as its second), under the preloaded fake device
# library; its window is given the keyboard focus through the window
# manager, as a player's click gives it.
def avvia(v, server, build, ed, nome, dispositivo, secondo=None):
    amb = {"HOME": casa(v.lavoro, nome), "DISPLAY": server.nome,
           "LD_PRELOAD": os.path.join(os.path.abspath(build), "tests", "pad",
                                              "libaerolla-padfinto.so"),
           "AEROLLA_PADFINTO": "xbox"}
    with open(os.path.join(amb["HOME"], "allegro.cfg"), "w") as f:
        f.write(f"[joystick]\njoystick_device_0 = {dispositivo}\n" +
                (f"joystick_device_1 = {secondo}\n" if secondo else ""))
    g = Gioco(v.lavoro, nome, [ed.programma], ed.cartella, amb)
    v.giochi.append(g)
    s = Schermo(server.nome)
    if s.aspettafinestra(*ed.misure) is None:
        v.fatale(f"{nome}: no {ed.misure[0]}x{ed.misure[1]} window came",
                 f"{s.mancata}; the program {attese(g.pid)}")
    return g, s


# What each thread of process pid waits in, as the kernel names it: where a
# program that shows no window is stuck.
def attese(pid):
    if not vivo(pid):
        return "has ended"
    cartella = f"/proc/{pid}/task"
    try:
        dove = [open(os.path.join(cartella, t, "wchan")).read()
                for t in sorted(os.listdir(cartella))]
    except OSError:
        return "has ended"
    return "waits in " + ", ".join(d if d not in ("", "0") else "(running)" for d in dove)


# The ship's rows of the game's picture: where the ship is (x), or None.
def nave(s, ed, sprite, y):
    x0, y0, w, _ = s.posto()
    k = s.fattore
    righe = s.fotoarea(x0, y0 + y * k, w, sprite.shape[0] * k)[::k, ::k]
    return trovasprite(righe, sprite, 0)


# Looks at the ship until it stands somewhere else than `da` (or `secondi`
# pass): where, and after how long.
def aspettamossa(s, ed, sprite, da, secondi=3):
    t0 = time.monotonic()
    while time.monotonic() - t0 < secondi:
        x = nave(s, ed, sprite, ed.ynave)
        if x is not None and x != da:
            return x, time.monotonic() - t0
    return da, None


# Where the ship is, waiting for it if it is exploding (the raider flies
# through its row); None if it does not come back.
def visibile(s, ed, sprite, secondi=5):
    scadenza = time.monotonic() + secondi
    while time.monotonic() < scadenza:
        x = nave(s, ed, sprite, ed.ynave)
        if x is not None:
            return x
        time.sleep(0.05)
    return None


# Two looks a few frames apart: the ship stood still (True) or moved
# (False) between them; None if it was not there both times.
def ferma(s, ed, sprite):
    prima = visibile(s, ed, sprite)
    time.sleep(0.2)
    dopo = nave(s, ed, sprite, ed.ynave)
    return None if prima is None or dopo is None else prima == dopo


# The ship comes to a stop once its keys are let go: a busy machine may
# hand the release to the game a few frames late, so it is looked at until
# it stands still, short of the right edge where a key held for ever would
# leave it (True), for `secondi` at most.
def siferma(s, ed, sprite, secondi=3):
    scadenza = time.monotonic() + secondi
    while time.monotonic() < scadenza:
        prima = visibile(s, ed, sprite)
        time.sleep(0.2)
        dopo = nave(s, ed, sprite, ed.ynave)
        if prima is not None and prima == dopo and dopo < ed.xoltre:
            return True
    return False


def inizia(v, s, ed, pad, g, prima):
    presentazione = aspettatitolo(v, s, ed, prima)
    pad.collega()
    pad.premi(BACK)
    time.sleep(0.5)
    d = differenza(s.foto(), presentazione)
    v.controlla(f"{prima}Back at the title leaves it there ({d} pixels differ)",
                vivo(g.pid) and d < 100)
    pad.premi(START)
    time.sleep(0.4)
    d = differenza(s.foto(), presentazione)
    v.controlla(f"{prima}Start leaves the title ({d} pixels differ from it)", d > 1000)


# Start in play pauses, and again goes on: the press that left the title
# held SPACE there and paused nothing.
def sosta(v, s, pad, prima):
    v.controlla(f"{prima}the Start that left the title paused nothing (the picture moves)",
                cambiato(s, s.foto()))
    pad.premi(START)
    quadro = fermoconscatola(s)
    v.controlla(f"{prima}Start in play pauses: the picture stands still, PAUSA shown",
                quadro is not None)
    pad.premi(START)
    v.controlla(f"{prima}Start again goes on (the picture changes)",
                quadro is not None and cambiato(s, quadro))


# Another window in front pauses the game, which the pad does not play
# behind it: Start resumes nothing there and the d-pad steers nothing (two
# screenshots a second apart the same); back in front, Start goes on.
def dietro(v, s, server, pad, prima):
    altra = s.radice.create_window(0, 0, 120, 60, 0, X.CopyFromParent,
                                   background_pixel=s.d.screen().white_pixel)
    try:
        v.controlla(f"{prima}another window comes to the front", davanti(s, server, altra))
        quadro = fermo(s)
        pad.premi(START)
        pad.croce(32767)
        ancora = fermo(s, 5)
        pad.croce(0)
        v.controlla(f"{prima}with another window in front, Start and the d-pad leave the game "
                    "paused (the picture stands still)", quadro is not None and ancora is not None
                    and differenza(quadro, ancora, 0) == 0)
    finally:
        altra.destroy()
        s.d.sync()
    s.attiva()
    quadro = fermoconscatola(s)
    pad.premi(START)
    v.controlla(f"{prima}back in front, Start goes on (the picture changes)",
                quadro is not None and cambiato(s, quadro))


def fine(v, g, pad, prima):
    pad.bottone(BACK, True)  # held until the program has gone
    esito = g.esito(5)
    v.controlla(f"{prima}Back in play ends the program with status 0 (status {esito})", esito == 0)
    v.controlla(f"{prima}nothing on standard error ({g.lamentele()[:3]})", not g.lamentele())


# The d-pad steers (and how soon), A fires, keyboard and pad hold Right
# together, the unplugged pad lets go.
def gioca(v, s, ed, pad):
    sprite = ed.figura("player.bmp")
    x0 = nave(s, ed, sprite, ed.ynave)
    v.controlla(f"the ship waits at x={x0}", x0 == ed.xnave)
    pad.croce(32767)
    x, _ = aspettamossa(s, ed, sprite, x0)
    pad.croce(0)
    v.controlla(f"the d-pad steers right: the ship moved to x={x}", x is not None and x > x0)
    ritardi(s, ed, sprite, pad)
    v.controlla("the d-pad let go, the ship stops", siferma(s, ed, sprite))
    missile = ed.figura("missile.bmp")
    pad.bottone(A, True)
    trovato = None
    for _ in range(20):
        trovato = trovato or nave(s, ed, missile, ed.ynave + ed.ymuso)
        time.sleep(0.02)
    pad.bottone(A, False)
    v.controlla(f"A fires: a missile at x={trovato}", trovato is not None)
    insieme(v, s, ed, pad, sprite)
    pad.croce(32767)
    x1, _ = aspettamossa(s, ed, sprite, nave(s, ed, sprite, ed.ynave))
    pad.stacca()
    v.controlla("the pad unplugged while holding right: the ship stops",
                siferma(s, ed, sprite))


# The time from a press of Right, on the d-pad and on the keyboard by turns,
# to the first screenshot that shows the ship moved: medians of five.
def ritardi(s, ed, sprite, pad):
    tempi = {"d-pad": [], "keyboard": []}
    for _ in range(5):
        for via, tasto in (("d-pad", pad.croce), ("keyboard", None)):
            da = visibile(s, ed, sprite)
            if tasto:
                tasto(32767)
            else:
                s.tasto("Right", True)
            _, dopo = aspettamossa(s, ed, sprite, da)
            pad.croce(0)
            s.tasto("Right", False)
            if dopo is not None:
                tempi[via].append(dopo)
            time.sleep(0.15)
    for via, t in tempi.items():
        if t:
            m = sorted(t)[len(t) // 2]
            print(f"{via} press to the ship's first move on the screen: median {m * 1000:.0f} ms "
                  f"({m / FOTOGRAMMA:.1f} frames), {min(t) * 1000:.0f}-{max(t) * 1000:.0f} ms "
                  f"over {len(t)}", flush=True)
    s.tasto("Left", True)
    time.sleep(1.5)
    s.tasto("Left", False)


# Right on the keyboard and on the d-pad: letting go of either leaves the
# ship moving, letting go of both stops it.
def insieme(v, s, ed, pad, sprite):
    for primo in ("keyboard", "pad"):
        s.tasto("Right", True)
        pad.croce(32767)
        time.sleep(0.1)
        if primo == "keyboard":
            s.tasto("Right", False)
        else:
            pad.croce(0)
        mossa = ferma(s, ed, sprite) is False
        v.controlla(f"Right held on keyboard and pad, the {primo} let go: the ship still moves",
                    mossa)
        s.tasto("Right", False)
        pad.croce(0)
        v.controlla("both let go: the ship stops", siferma(s, ed, sprite))
        s.tasto("Left", True)  # back to the left for the next round
        time.sleep(1.2)
        s.tasto("Left", False)


# A pad plugged in only once the program is up: at the title its Start
# leaves it; in play, pulled out and plugged back in again and again, its
# d-pad steers each time, all within 2 s of the device's making. Every other
# time it is plugged straight back in, a new node where the old one was
# before the program looks at the devices again: only the hang-up tells. The
# time from the device's making to its first effect on the screen, each time.
def caldo(v, server, build, ed, prove=6):
    p = Pad(v.lavoro, "caldo", innestato=False)
    q = Pad(v.lavoro, "caldo-secondo", innestato=False)
    g, s = avvia(v, server, build, ed, "caldo", p.percorso, q.percorso)
    presentazione = aspettatitolo(v, s, ed, "plugged in later: ")
    t0 = time.monotonic()
    aperto = p.innesta()
    if aperto is None:
        v.fatale("a pad plugged in at the title: the program did not open the device in 10 s")
    p.bottone(START, True)
    via = None
    while via is None and time.monotonic() - t0 < 10:
        if differenza(s.foto(), presentazione) > 1000:
            via = time.monotonic() - t0
    p.bottone(START, False)
    v.controlla(f"a pad plugged in at the title: its Start leaves the title {via and round(via, 2)} s "
                f"after the device came (read after {aperto and round(aperto, 2)} s)",
                via is not None and via < 2)
    sprite = ed.figura("player.bmp")
    tempi, letti = [], []
    for i in range(prove):
        subito = i % 2 == 1
        if not subito:
            p.croce(32767)
            p.estrai()
            v.controlla(f"pulled out holding right ({i + 1}): the ship stops",
                        siferma(s, ed, sprite))
        s.tasto("Left", True)  # back to the left, room to move right
        time.sleep(1.2)
        s.tasto("Left", False)
        da = visibile(s, ed, sprite)
        t0 = time.monotonic()
        if subito:
            p.estrai()
        aperto = p.innesta()
        if aperto is None:
            v.fatale(f"plugged back in{' at once' if subito else ''} ({i + 1}): the program "
                     "did not open the device in 10 s")
        p.croce(32767)
        x, dopo = aspettamossa(s, ed, sprite, da, 10)
        dopo = dopo and time.monotonic() - t0
        p.croce(0)
        if dopo is not None:
            tempi.append(dopo)
        letti.append(aperto or 0)
        v.controlla(f"plugged back in{' at once' if subito else ''} ({i + 1}): the d-pad steers the ship to x={x}, "
                    f"{dopo and round(dopo, 2)} s after the device came "
                    f"(read after {aperto and round(aperto, 2)} s)",
                    dopo is not None and dopo < 2)
    for cosa, t in (("its first move on the screen", tempi), ("the program reading it", letti)):
        if t:
            m = sorted(t)[len(t) // 2]
            print(f"a pad plugged in, to {cosa}: median {m * 1000:.0f} ms, "
                  f"{min(t) * 1000:.0f}-{max(t) * 1000:.0f} ms over {len(t)}", flush=True)
    secondo(v, s, ed, sprite, q)
    fine(v, g, p, "plugged in later: ")
    s.chiudiconnessione()


# A second pad plugged in while the first plays steers too, within 2 s of
# its device's making; pulled out while it holds right, it lets go: the
# ship stops.
def secondo(v, s, ed, sprite, q):
    s.tasto("Left", True)  # back to the left, room to move right
    time.sleep(1.2)
    s.tasto("Left", False)
    da = visibile(s, ed, sprite)
    t0 = time.monotonic()
    aperto = q.innesta()
    if aperto is None:
        v.fatale("a second pad plugged in: the program did not open the device in 10 s")
    q.croce(32767)
    x, dopo = aspettamossa(s, ed, sprite, da, 10)
    dopo = dopo and time.monotonic() - t0
    v.controlla(f"a second pad plugged in beside the first: its d-pad steers the ship to x={x}, "
                f"{dopo and round(dopo, 2)} s after the device came", dopo is not None and dopo < 2)
    q.estrai()
    v.controlla("the second pad pulled out holding right: the ship stops",
                siferma(s, ed, sprite))


# With no pad the run is as it always was: nothing said, the keys play.
def senzapad(v, server, build, ed):
    g, s = avvia(v, server, build, ed, "senzapad", os.path.join(v.lavoro, "nessuno-js0"))
    presentazione = aspettatitolo(v, s, ed, "no pad: ")
    s.tieni("space", 0.3)
    time.sleep(0.3)
    d = differenza(s.foto(), presentazione)
    v.controlla(f"no pad: SPACE leaves the title ({d} pixels differ)", d > 1000)
    esito = escfino(s, g)
    v.controlla(f"no pad: ESC ends the program with status 0 (status {esito})", esito == 0)
    v.controlla(f"no pad: nothing on standard error ({g.lamentele()[:3]})", not g.lamentele())


def pad(v, build, nome, volte="3"):
    ed = Edizione(build, nome)
    if not ed.partita:
        v.fatale(f"{nome} has no title: the scenario is for an edition with one")
    with ServerX(v.lavoro) as server:  # with openbox managing its windows
        for i in range(int(volte)):
            prima = f"run {i + 1}: "
            p = Pad(v.lavoro, f"pad{i}")
            g, s = avvia(v, server, build, ed, f"pad{i}", p.percorso)
            inizia(v, s, ed, p, g, prima)
            if i == 1:
                sosta(v, s, p, prima)
                dietro(v, s, server, p, prima)
            if i == 0:
                gioca(v, s, ed, p)  # ends with the pad unplugged: the run ends on ESC
                esito = escfino(s, g)
                v.controlla(f"{prima}ESC ends it after the pad went (status {esito})", esito == 0)
                v.controlla(f"{prima}nothing on standard error ({g.lamentele()[:3]})",
                            not g.lamentele())
            else:
                fine(v, g, p, prima)
            s.chiudiconnessione()
        caldo(v, server, build, ed)
        senzapad(v, server, build, ed)
