# SPDX-License-Identifier: MIT
# A Wayland session in place of Xvfb and openbox: a compositor started
# headless (sway, or GNOME's mutter with a virtual monitor) with its
# XWayland, where the game runs as an X11 program, as players run it under
# GNOME or sway. The compositors refuse root: each runs as an ordinary user
# of its own, made here when missing, with a runtime folder of its own, and
# lets root's harness and programs onto its XWayland. The scenarios are the
# openbox ones: `ServerX(...)` gives a Compositore while `scelto` names one.
import io
import os
import pwd
import shutil
import subprocess
import tempfile

import numpy as np
from PIL import Image

from processi import attendi, vivo

UTENTE = "aerolla-wayland"
scelto = None  # "sway" or "mutter" while the scenarios run in one
attivi = {}  # the compositors running, by their XWayland display


# The user the compositors run as, made if missing: its uid and gid (one's
# own, where the harness runs as an ordinary user).
def utente():
    if os.getuid() != 0:
        return os.getuid(), os.getgid()
    try:
        p = pwd.getpwnam(UTENTE)
    except KeyError:
        subprocess.run(["useradd", "--system", "--no-create-home", UTENTE], check=True)
        p = pwd.getpwnam(UTENTE)
    return p.pw_uid, p.pw_gid


# Lets the harness's user (root) onto an X server the compositor's user
# holds: XWayland admits its own user only, and mutter's asks for a cookie.
AMMETTI = ("from Xlib import display, X; d = display.Display(); "
           "d.change_hosts(X.HostInsert, 5, b'localuser\\0%s'); d.sync()")


class Compositore:
    # Starts compositor `scelto` headless with a WxH output (`misura`) and
    # waits for its XWayland; the logs go to lavoro.
    def __init__(self, lavoro, misura="1280x1024"):
        self.tipo, self.misura = scelto, misura
        uid, gid = utente()
        come = dict(user=uid, group=gid, extra_groups=[]) if os.getuid() == 0 else {}
        # (the scratch folder is root's alone)
        self.cartella = tempfile.mkdtemp(prefix=f"aerolla-{self.tipo}-", dir="/tmp")
        os.chown(self.cartella, uid, gid)
        self.amb = {"HOME": self.cartella, "XDG_RUNTIME_DIR": self.cartella,
                    "PATH": "/usr/bin:/bin"}
        schermo = os.path.join(self.cartella, "display")
        annota = f'echo "$DISPLAY $XAUTHORITY" > {schermo}.nuovo && mv {schermo}.nuovo {schermo}'
        if self.tipo == "sway":
            comando = ["sway", "-c", self._configura(annota, uid, gid)]
            self.amb.update(WLR_BACKENDS="headless", WLR_LIBINPUT_NO_DEVICES="1",
                            WLR_RENDERER="pixman")
        else:
            comando = ["dbus-run-session", "--", "mutter", "--headless", "--wayland",
                       "--virtual-monitor", misura, "--", "sh", "-c", annota + "; exec sleep infinity"]
        with open(os.path.join(lavoro, f"{self.tipo}.log"), "w") as log:
            self.processo = subprocess.Popen(comando, env=self.amb, cwd=self.cartella, **come,
                                             stdout=log, stderr=log,
                                             stdin=subprocess.DEVNULL, start_new_session=True)
        if not attendi(lambda: os.path.exists(schermo) or not vivo(self.processo.pid), 60) \
                or not vivo(self.processo.pid):
            self.spegni()
            raise RuntimeError(f"{self.tipo} started no XWayland (see {self.tipo}.log)")
        with open(schermo) as f:
            self.nome, *autorita = f.read().split()
        if autorita:  # mutter's XWayland asks for its cookie
            self.amb["XAUTHORITY"] = autorita[0]
        prese = os.listdir(self.cartella)
        self.amb["WAYLAND_DISPLAY"] = next(p for p in prese if p.startswith("wayland-")
                                           and not p.endswith(".lock"))
        self.ipc = [os.path.join(self.cartella, p) for p in prese if p.startswith("sway-ipc.")]
        ammetti = AMMETTI % pwd.getpwuid(os.getuid()).pw_name
        if subprocess.run(["python3", "-c", ammetti], env=dict(self.amb, DISPLAY=self.nome),
                          **come, timeout=30).returncode:
            self.spegni()
            raise RuntimeError(f"{self.tipo}'s XWayland would not let the harness in")
        attivi[self.nome] = self

    # sway's configuration: the output, XWayland at once, a window that asks
    # for the focus given it (as sway's own focus would on a click), the
    # display noted for us.
    def _configura(self, annota, uid, gid):
        percorso = os.path.join(self.cartella, "config")
        with open(percorso, "w") as f:
            f.write(f"output HEADLESS-1 mode {self.misura}\nxwayland force\n"
                    f"focus_on_window_activation focus\nexec sh -c '{annota}'\n")
        os.chown(percorso, uid, gid)
        return percorso

    # The compositor and everything it started stop.
    def spegni(self):
        attivi.pop(getattr(self, "nome", None), None)
        if vivo(self.processo.pid):
            os.killpg(self.processo.pid, 9)
        self.processo.wait()
        shutil.rmtree(self.cartella, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.spegni()

    # Closes window f as its close button does: sway is told through its
    # IPC (its XWayland window manager has no _NET_CLOSE_WINDOW); mutter's
    # takes wmctrl's request as openbox does.
    def chiudi(self, f):
        if self.tipo == "sway":
            subprocess.run(["swaymsg", f"[id={f.id}] kill"], timeout=10, stdout=subprocess.DEVNULL,
                           env=dict(self.amb, SWAYSOCK=self.ipc[0]))
        else:
            subprocess.run(["wmctrl", "-i", "-c", str(f.id)], env=dict(os.environ, DISPLAY=self.nome),
                           timeout=10)

    # An area of the screen in the pixels XWayland holds for window f (or
    # the one round it that holds the area): rows of (r, g, b). XWayland is rootless: its root window
    # has none. (The compositor's own picture, below, is a process away,
    # 0.3 s a look at a busy machine's load, too slow for the frames.)
    def foto(self, x, y, w, h, f):
        while True:
            albero = f.query_tree()
            p, g = albero.root.translate_coords(f, 0, 0), f.get_geometry()
            dentro = p.x <= x and p.y <= y and x + w <= p.x + g.width and y + h <= p.y + g.height
            if dentro or albero.parent == albero.root:
                break
            f = albero.parent
        img = f.get_image(x - p.x, y - p.y, w, h, 2, 0xFFFFFFFF)  # ZPixmap
        return np.frombuffer(img.data, dtype=np.uint8).reshape(h, w, 4)[:, :, 2::-1].copy()

    # An area of the screen as the compositor shows it (grim, under sway);
    # None under mutter, which has no screenshot of its own (GNOME Shell's
    # D-Bus one is the shell's).
    def quadro(self, x, y, w, h):
        if self.tipo != "sway":
            return None
        ppm = subprocess.run(["grim", "-t", "ppm", "-g", f"{x},{y} {w}x{h}", "-"], env=self.amb,
                             capture_output=True, timeout=10, check=True).stdout
        return np.asarray(Image.open(io.BytesIO(ppm)).convert("RGB")).copy()
