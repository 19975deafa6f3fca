# SPDX-License-Identifier: MIT
# The private X server every run of a real program gets, with a window
# manager, and what a player does with it: find the program's window, give
# it the keyboard, press keys, look at the screen, close the window.
import os
import subprocess
import time

import numpy as np
from PIL import Image
from Xlib import X, XK, display, error
from Xlib.ext import xtest

import wayland
from calcoli import adatta, fotogrammialsecondo
from processi import attendi, vivo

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
    # A Wayland compositor with its XWayland instead, where one is chosen
    # (wayland.py).
    def __new__(cls, lavoro, misura="1280x1024"):
        if wayland.scelto:
            return wayland.Compositore(lavoro, misura)
        return super().__new__(cls)

    # Starts Xvfb on the first free display, waiting a minute at most for one
    # to come free, with a `misura` screen (WxH) and Debian's openbox managing
    # its windows as on a player's desktop; the logs go to lavoro.
    def __init__(self, lavoro, misura="1280x1024"):
        self.misura = misura
        self.gestore = None
        scadenza = time.monotonic() + 60
        while time.monotonic() < scadenza:
            for n in range(PRIMO, ULTIMO + 1):
                if self._prova(n, lavoro):
                    self._gestisci(lavoro)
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
                ["Xvfb", self.nome, "-screen", "0", f"{self.misura}x24", "-nolisten", "tcp",
                 "-noreset"],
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

    # openbox on the server, and the wait until it manages windows: it names
    # itself on the root window early in its start, and only takes windows
    # some time later, so a window of our own is mapped until openbox has
    # framed it (a program's window mapped before would stay unmanaged).
    # Mapped in the moment openbox takes over, ours can be missed as well:
    # it is mapped again every two seconds until openbox frames it.
    def _gestisci(self, lavoro):
        with open(os.path.join(lavoro, "openbox.log"), "w") as log:
            self.gestore = subprocess.Popen(
                ["openbox", "--sm-disable"], env=dict(os.environ, DISPLAY=self.nome),
                stdout=log, stderr=log, stdin=subprocess.DEVNULL)
        d = display.Display(self.nome)
        radice = d.screen().root
        prova = radice.create_window(0, 0, 10, 10, 0, X.CopyFromParent)
        try:
            prova.map()
            d.sync()
            for volta in range(1, 601):
                if prova.query_tree().parent != radice:
                    return
                time.sleep(0.05)
                if volta % 40 == 0:
                    prova.unmap()
                    prova.map()
                    d.sync()
            raise RuntimeError("openbox did not start managing windows")
        finally:
            prova.destroy()
            d.close()

    # True when the display's lock file names our server.
    def _nostro(self, n):
        try:
            with open(f"/tmp/.X{n}-lock") as f:
                return f.read().strip() == str(self.processo.pid)
        except OSError:
            return False

    # Kills the server at once, as a display is lost under a running program;
    # the window manager goes with it.
    def spegni(self):
        if vivo(self.processo.pid):
            self.processo.kill()
        self.processo.wait()
        if self.gestore:
            self.gestore.kill()
            self.gestore.wait()

    # `with ServerX(...) as server:` the server for a scenario...
    def __enter__(self):
        return self

    # ...and gone when it ends, however it ends.
    def __exit__(self, *_):
        self.spegni()


class Schermo:
    # A connection to the server `nome`, as a player's keyboard and eyes.
    def __init__(self, nome):
        self.nome = nome
        self.d = display.Display(nome)
        self.radice = self.d.screen().root
        self.finestra = None  # the program's, once aspettafinestra has seen it
        self.misure = None  # the game's picture, w x h
        self.fattore, self.dentro = 1, (0, 0)  # how it is enlarged, where in the window
        self.mancata = ""  # what aspettafinestra found when no window came
        self.compositore = wayland.attivi.get(nome)  # a Wayland session's, if any

    # The size of the screen, (w, h).
    @property
    def schermo(self):
        g = self.radice.get_geometry()
        return g.width, g.height

    # How a window of W x H shows a w x h picture: the whole factor (0 where
    # it is made smaller) and the picture's corner in it; None if it cannot
    # be the game's (neither a whole multiple of the picture, nor the picture
    # made smaller, to half its width at least, with its shape kept, nor the
    # whole screen).
    def _vista(self, W, H, w, h):
        k = min(W // w, H // h)
        if k >= 1 and (W, H) == (k * w, k * h):
            return k, (0, 0)
        if (W, H) == self.schermo:
            mw, mh, k = adatta(w, h, W, H)
            return k, ((W - mw) // 2, (H - mh) // 2)
        if k == 0 and w <= 2 * W <= 2 * w and abs(W * h - H * w) < max(w, h):
            return 0, (0, 0)
        return None

    # The viewable windows that can show the game's w x h picture (sized a
    # whole multiple of it, or covering the screen), the ones with a name
    # (the program's own, not the window manager's frames) first: each with
    # its factor and the picture's corner in it.
    def finestre(self, w, h):
        trovate = []
        for f in self._tutte(self.radice):
            try:
                g = f.get_geometry()
                vista, a = self._vista(g.width, g.height, w, h), f.get_attributes()
                if vista is None or a.map_state != X.IsViewable or a.win_class == X.InputOnly:
                    continue  # (mutter's guard window covers the screen, showing nothing)
                trovate.append((f.get_wm_name() is None, f, *vista))
            except error.XError:
                pass  # gone while we looked
        return [t[1:] for t in sorted(trovate, key=lambda t: t[0])]

    # Every window under `f`, depth first.
    def _tutte(self, f):
        try:
            figli = f.query_tree().children
        except error.XError:
            return []
        return [w for c in figli for w in [c] + self._tutte(c)]

    # Waits up to `secondi` for a viewable window that shows a w x h picture,
    # the one the screenshots and keys are for from now on, gives it the
    # keyboard as a player's click would, and returns the picture's top-left
    # corner on the screen; None if none came. A window that goes before it
    # has the keyboard (a program's last, say) is passed over. Each window
    # found is asked for a few seconds at a time, by turns: one that never
    # takes the focus (a window of the manager's own frame the size of the
    # program's) must not keep the program's own from being asked. When none
    # came, `mancata` says what the screen held instead.
    def aspettafinestra(self, w, h, secondi=60):
        scadenza = time.monotonic() + secondi
        senzafuoco = set()
        while time.monotonic() < scadenza:
            for f, k, dentro in self.finestre(w, h):
                self.finestra, self.misure, self.fattore, self.dentro = f, (w, h), k, dentro
                if not self.attiva(min(4.0, max(1.0, scadenza - time.monotonic()))):
                    senzafuoco.add(f.id)
                    continue
                x, y, _, _ = self.posto()
                return x, y
            time.sleep(0.1)
        nonattive = ", ".join(f"{i:#x}" for i in sorted(senzafuoco))
        self.mancata = (f"{nonattive} never took the keyboard focus; " if nonattive else "") \
            + self.descrivi()
        return None

    # The named windows on the screen, their sizes and whether they show,
    # and which has the focus: what a test that found no window reports.
    def descrivi(self):
        righe = []
        for f in self._tutte(self.radice):
            try:
                nome, g = f.get_wm_name(), f.get_geometry()
                if nome:
                    stato = f.get_attributes().map_state == X.IsViewable
                    righe.append(f"{nome!r} {f.id:#x} {g.width}x{g.height}"
                                 + ("" if stato else " unmapped"))
            except error.XError:
                pass  # gone while we looked
        fuoco = self.d.get_input_focus().focus
        fuoco = f"{fuoco.id:#x}" if hasattr(fuoco, "id") else str(fuoco)
        return f"windows: {', '.join(righe) or 'none named'}; focus {fuoco}"

    # Real keyboard focus for the program's window, through the window
    # manager (xdotool waits until the window has it); True once it has. A
    # window mapped a moment before the manager takes it is not yet the
    # manager's to activate, and the request is lost: it is asked again
    # every two seconds while the window stays, for `secondi` at most.
    def attiva(self, secondi=20):
        scadenza = time.monotonic() + secondi
        # sway gives a new window the keyboard itself, and one asked to take
        # it when it has it loses it and gets it back, which pauses the game
        if getattr(self.compositore, "tipo", None) == "sway" and attendi(self.hafuoco, 2):
            return True
        while self.visibile():
            try:
                subprocess.run(["xdotool", "windowactivate", "--sync", str(self.finestra.id)],
                               env=dict(os.environ, DISPLAY=self.nome), timeout=2,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                return True
            except subprocess.TimeoutExpired:
                if time.monotonic() > scadenza:
                    return False
        return False

    # True when the program's window (or a window in it) has the keyboard
    # and the manager says it is the active one.
    def hafuoco(self):
        try:
            fuoco = self.d.get_input_focus().focus
            attiva = self.proprietadi(self.radice, "_NET_ACTIVE_WINDOW") or [None]
            dentro = hasattr(fuoco, "id") and (fuoco.id == self.finestra.id or
                                               fuoco.query_tree().parent.id == self.finestra.id)
            return dentro and attiva[0] in (self.finestra.id, self.finestra.query_tree().parent.id)
        except error.XError:
            return False

    # Waits up to `secondi` for the program's window to be W x H (after a
    # switch between window and full screen), and reads how it shows the
    # picture then; True if it came to that.
    def aspettamisura(self, W, H, secondi=30):
        scadenza = time.monotonic() + secondi
        while time.monotonic() < scadenza:
            try:
                x, y, w, h = self.geometria()
                # (full screen: in the corner too, or a look would reach past the screen)
                angolo = (W, H) != self.schermo or (x, y) == (0, 0)
                if (w, h) == (W, H) and angolo and self.visibile():
                    time.sleep(0.3)  # the window manager's last moves
                    self.fattore, self.dentro = self._vista(W, H, *self.misure)
                    return True
            except (error.XError, TypeError):
                pass
            time.sleep(0.1)
        return False

    # The program's window on the screen: x, y, w, h.
    def geometria(self):
        g = self.finestra.get_geometry()
        p = self.radice.translate_coords(self.finestra, 0, 0)
        return p.x, p.y, g.width, g.height

    # True while the program's window is mapped and viewable.
    def visibile(self):
        try:
            return self.finestra.get_attributes().map_state == X.IsViewable
        except error.XError:
            return False

    # Where the game's picture is on the screen, at the screen's scale: x, y,
    # w, h.
    def posto(self):
        x, y, W, H = self.geometria()
        k, (dx, dy) = self.fattore, self.dentro
        if k:
            return x + dx, y + dy, k * self.misure[0], k * self.misure[1]
        if (dx, dy) != (0, 0) or (W, H) == self.schermo:
            W, H = adatta(*self.misure, W, H)[:2]
        return x + dx, y + dy, W, H

    # A property of the program's window as a list of numbers (atoms for an
    # ATOM one), or [] if it has none.
    def proprieta(self, nome):
        p = self.finestra.get_full_property(self.d.intern_atom(nome), X.AnyPropertyType)
        return list(p.value) if p else []

    # True when the window manager shows the window full screen.
    def intero(self):
        return self.d.intern_atom("_NET_WM_STATE_FULLSCREEN") in self.proprieta("_NET_WM_STATE")

    # True when a window manager manages the window (ICCCM's WM_STATE is its
    # mark on the windows it took).
    def gestita(self):
        return bool(self.proprieta("WM_STATE"))

    # The first work area of the desktop: x, y, w, h.
    def area(self):
        p = self.radice.get_full_property(self.d.intern_atom("_NET_WORKAREA"), X.AnyPropertyType)
        return tuple(p.value[:4]) if p else (0, 0, *self.schermo)

    # True once no viewable window that can show a w x h picture is left,
    # within `secondi` (the server takes a program's windows away once it has
    # seen it go).
    def sparita(self, w, h, secondi=30):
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

    # A screenshot of the game's picture (of its row `riga` alone if told),
    # at the game's own size however enlarged, as it is where it is made
    # smaller: rows of (r, g, b).
    def foto(self, riga=None):
        x, y, w, h = self.posto()
        k = self.fattore
        if riga is not None:
            y, h = y + (riga * k if k else riga * h // self.misure[1]), 1
        return self.fotoarea(x, y, w, h)[::k or 1, ::k or 1].copy()

    # A screenshot of an area of the screen, as it is (in window f, where
    # a compositor needs telling): rows of (r, g, b).
    def fotoarea(self, x, y, w, h, f=None):
        if self.compositore:
            return self.compositore.foto(x, y, w, h, f or self.finestra)
        img = self.radice.get_image(x, y, w, h, X.ZPixmap, 0xFFFFFFFF)
        pixel = np.frombuffer(img.data, dtype=np.uint8).reshape(h, w, 4)
        return pixel[:, :, 2::-1].copy()

    # A screenshot of the program's whole window, as it is.
    def fotointera(self):
        return self.fotoarea(*self.geometria())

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
        codice = self.d.keysym_to_keycode(XK.string_to_keysym(nome))
        xtest.fake_input(self.d, X.KeyPress if giu else X.KeyRelease, codice)
        self.d.sync()

    # Taps a key as a fast tap or a remote desktop sends it: down and up in
    # the same instant, the server told both at once.
    def batti(self, nome):
        codice = self.d.keysym_to_keycode(XK.string_to_keysym(nome))
        xtest.fake_input(self.d, X.KeyPress, codice)
        xtest.fake_input(self.d, X.KeyRelease, codice)
        self.d.sync()

    # Holds a key down for a while, long enough for frames to see it.
    def tieni(self, nome, secondi):
        self.tasto(nome, True)
        time.sleep(secondi)
        self.tasto(nome, False)

    # Closes a window through the window manager, as its close button does
    # (wmctrl asks openbox, which sends the program WM_DELETE_WINDOW).
    def chiudi(self, finestra):
        if self.compositore:
            return self.compositore.chiudi(finestra)
        subprocess.run(["wmctrl", "-i", "-c", str(finestra.id)],
                       env=dict(os.environ, DISPLAY=self.nome), timeout=10)

    # The window titled `nome` within `secondi` (a program names its window
    # a moment after it maps), or None.
    def aspettanominata(self, nome, secondi=30):
        scadenza = time.monotonic() + secondi
        while (f := self.nominata(nome)) is None and time.monotonic() < scadenza:
            time.sleep(0.05)
        return f

    # The value of window f's property `nome` (a list of numbers, or bytes),
    # or None where it has none.
    def proprietadi(self, f, nome):
        try:
            p = f.get_full_property(self.d.intern_atom(nome), X.AnyPropertyType)
        except error.XError:
            return None
        return None if p is None else p.value

    # Window f's property `nome` as text (UTF-8), or None.
    def testo(self, f, nome):
        valore = self.proprietadi(f, nome)
        if valore is None or isinstance(valore, bytes):
            return valore and valore.decode("utf-8", "replace")
        return bytes(valore).decode("utf-8", "replace")

    # A screenshot of window f with the frame the window manager put round
    # it, the part on the screen, saved as a picture in `percorso` (as the
    # compositor shows it, where it can).
    def fotografa(self, f, percorso):
        while (padre := f.query_tree().parent) != self.radice:
            f = padre
        g, r = f.get_geometry(), self.radice.get_geometry()
        p = self.radice.translate_coords(f, 0, 0)
        x, y = max(p.x, 0), max(p.y, 0)
        w, h = min(p.x + g.width, r.width) - x, min(p.y + g.height, r.height) - y
        quadro = self.compositore and self.compositore.quadro(x, y, w, h)
        Image.fromarray(self.fotoarea(x, y, w, h, f) if quadro is None else quadro).save(percorso)

    # Lets go of the server.
    def chiudiconnessione(self):
        self.d.close()
