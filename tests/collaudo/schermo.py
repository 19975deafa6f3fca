# SPDX-License-Identifier: MIT
# The private X server every run of a real program gets, and what a player
# does with it: find the program's window, press keys, look at the screen,
# click the close button.
import os
import subprocess
import time

import numpy as np
from Xlib import X, XK, display, error
from Xlib.ext import xtest
from Xlib.protocol import event

from calcoli import fotogrammialsecondo
from processi import vivo

# The display numbers the harness takes its servers from.
PRIMO, ULTIMO = 80, 99


# True when an X server answers on display `nome`.
def risponde(nome):
    try:
        display.Display(nome).close()
        return True
    except (error.DisplayError, error.ConnectionClosedError, OSError):
        return False


# The first display of PRIMO..ULTIMO that no server holds, kept empty by a
# lock file in our name (an X server will not take a number whose lock file
# names a live process); its name and the lock file, to remove when done.
def riservavuoto():
    for n in range(ULTIMO, PRIMO - 1, -1):
        blocco = f"/tmp/.X{n}-lock"
        try:
            fd = os.open(blocco, os.O_WRONLY | os.O_CREAT | os.O_EXCL, 0o444)
        except FileExistsError:
            continue
        os.write(fd, b"%10d\n" % os.getpid())
        os.close(fd)
        if not risponde(f":{n}"):
            return f":{n}", blocco
        os.remove(blocco)  # a server that keeps no lock file is there
    raise RuntimeError(f"no display number in :{PRIMO}..:{ULTIMO} to keep empty")


class ServerX:
    # Starts Xvfb on the first free display, waiting a minute at most for one
    # to come free; its log goes to lavoro.
    def __init__(self, lavoro):
        scadenza = time.monotonic() + 60
        while time.monotonic() < scadenza:
            for n in range(PRIMO, ULTIMO + 1):
                if self._prova(n, lavoro):
                    return
            time.sleep(1)
        raise RuntimeError(f"no free X display in :{PRIMO}..:{ULTIMO}")

    # Tries display :n; True once the server there is ours. Xvfb takes the
    # display's lock file itself, atomically, and gives up when another
    # server holds it.
    def _prova(self, n, lavoro):
        self.nome = f":{n}"
        if risponde(self.nome):
            return False
        # -noreset: without it the server starts over whenever its last
        # client leaves, and a program connecting meanwhile is turned away.
        with open(os.path.join(lavoro, f"xvfb-{n}.log"), "w") as log:
            self.processo = subprocess.Popen(
                ["Xvfb", self.nome, "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset"],
                stdout=log, stderr=log, stdin=subprocess.DEVNULL,
            )
        for _ in range(200):
            if not vivo(self.processo.pid):
                break
            if self._nostro(n) and risponde(self.nome):
                return True
            time.sleep(0.05)
        self.spegni()
        return False

    # True when the display's lock file names our server.
    def _nostro(self, n):
        try:
            with open(f"/tmp/.X{n}-lock") as f:
                return f.read().strip() == str(self.processo.pid)
        except OSError:
            return False

    # Kills the server at once, as a display is lost under a running program.
    def spegni(self):
        if vivo(self.processo.pid):
            self.processo.kill()
        self.processo.wait()

    # `with ServerX(...) as server:` the server for a scenario...
    def __enter__(self):
        return self

    # ...and gone when it ends, however it ends.
    def __exit__(self, *_):
        self.spegni()


class Schermo:
    # A connection to the server `nome`, as a player's keyboard and eyes.
    def __init__(self, nome):
        self.d = display.Display(nome)
        self.radice = self.d.screen().root
        self.finestra = None  # the program's, once aspettafinestra has seen it

    # The viewable windows of w x h on the screen, with where they are.
    def finestre(self, w, h):
        trovate = []
        for f in self._tutte(self.radice):
            try:
                g = f.get_geometry()
                if (g.width, g.height) != (w, h):
                    continue
                if f.get_attributes().map_state != X.IsViewable:
                    continue
                p = self.radice.translate_coords(f, 0, 0)
                trovate.append((f, p.x, p.y))
            except error.XError:
                pass  # gone while we looked
        return trovate

    # Every window under `f`, depth first.
    def _tutte(self, f):
        try:
            figli = f.query_tree().children
        except error.XError:
            return []
        return [w for c in figli for w in [c] + self._tutte(c)]

    # Waits up to `secondi` for a viewable window of w x h, the one the
    # screenshots and keys are for from now on, and returns its top-left
    # corner; None if none came.
    def aspettafinestra(self, w, h, secondi=20):
        scadenza = time.monotonic() + secondi
        while time.monotonic() < scadenza:
            for f, x, y in self.finestre(w, h):
                self.finestra = f
                self._puntatore()
                return x, y
            time.sleep(0.1)
        return None

    # Where the window is now (a program may move it after it maps): x, y, w, h.
    def posto(self):
        g = self.finestra.get_geometry()
        p = self.radice.translate_coords(self.finestra, 0, 0)
        return p.x, p.y, g.width, g.height

    # The pointer to the middle of the window: with no window manager, the
    # keys go to the window under it.
    def _puntatore(self):
        if self.finestra is None:
            return
        x, y, w, h = self.posto()
        xtest.fake_input(self.d, X.MotionNotify, x=x + w // 2, y=y + h // 2)
        self.d.sync()

    # True once no viewable window of w x h is left, within `secondi` (the
    # server takes a program's windows away once it has seen it go).
    def sparita(self, w, h, secondi=5):
        scadenza = time.monotonic() + secondi
        while self.finestre(w, h):
            if time.monotonic() > scadenza:
                return False
            time.sleep(0.1)
        return True

    # The window a window manager would title `nome`, or None.
    def nominata(self, nome):
        for f in self._tutte(self.radice):
            try:
                if f.get_wm_name() == nome:
                    return f
            except error.XError:
                pass
        return None

    # A screenshot of the program's window (of its row `riga` alone if told):
    # rows of (r, g, b).
    def foto(self, riga=None):
        x, y, w, h = self.posto()
        if riga is not None:
            y, h = y + riga, 1
        img = self.radice.get_image(x, y, w, h, X.ZPixmap, 0xFFFFFFFF)
        pixel = np.frombuffer(img.data, dtype=np.uint8).reshape(h, w, 4)
        return pixel[:, :, 2::-1].copy()

    # Frames a second in the window over `secondi` (over its best `tratto`
    # quarters of a second if told), counted from the slide of the backdrop's
    # row `riga` (`passo` pixels a frame) between looks at it a quarter of a
    # second apart, each timed at its middle; None if a slide cannot be read.
    def cadenza(self, riga, passo, secondi=3.0, tratto=None):
        foto, prossima = [], time.monotonic()
        for _ in range(int(secondi * 4) + 1):
            time.sleep(max(0.0, prossima - time.monotonic()))
            t0 = time.monotonic()
            quadro = self.foto(riga)
            foto.append(((t0 + time.monotonic()) / 2, quadro))
            prossima += 0.25
        return fotogrammialsecondo(foto, 0, passo, tratto)

    # Presses (giu) or lets go of a key by its X name (space, Escape, Right).
    def tasto(self, nome, giu):
        if giu:
            self._puntatore()
        codice = self.d.keysym_to_keycode(XK.string_to_keysym(nome))
        xtest.fake_input(self.d, X.KeyPress if giu else X.KeyRelease, codice)
        self.d.sync()

    # Holds a key down for a while, long enough for frames to see it.
    def tieni(self, nome, secondi):
        self.tasto(nome, True)
        time.sleep(secondi)
        self.tasto(nome, False)

    # Asks a window to close as a window manager's close button does: the
    # WM_DELETE_WINDOW message to the client that made it.
    def chiudi(self, finestra):
        protocolli = self.d.intern_atom("WM_PROTOCOLS")
        chiusura = self.d.intern_atom("WM_DELETE_WINDOW")
        messaggio = event.ClientMessage(
            window=finestra, client_type=protocolli, data=(32, [chiusura, X.CurrentTime, 0, 0, 0])
        )
        finestra.send_event(messaggio, event_mask=X.NoEventMask)
        self.d.sync()

    # Lets go of the server.
    def chiudiconnessione(self):
        self.d.close()
