# SPDX-License-Identifier: MIT
# What the harness reads off the windows the window manager (the server's
# openbox) manages: the top-level windows it lists, their names, class and
# icon, and a new one coming.
import time

from Xlib import X, error


class Gestore:
    # The managed windows of the server Schermo `s` is connected to.
    def __init__(self, s):
        self.s = s

    # The top-level windows the manager manages now, oldest first.
    def clienti(self):
        valore = self.s.proprietadi(self.s.radice, "_NET_CLIENT_LIST")
        return [self.s.d.create_resource_object("window", w) for w in (valore or [])]

    # Waits up to `secondi` for a managed window not in `prima` (a list of
    # ids), shown whole on the screen, titled `titolo`, of the WM_CLASS
    # `classe` and not of the size `non` at any whole scale, where told; the
    # window, or None.
    def nuovo(self, prima, secondi, titolo=None, classe=None, non=None):
        scadenza = time.monotonic() + secondi
        while True:
            for f in self.clienti():
                c, t, _ = volto(self.s, f)
                if f.id not in prima and titolo in (None, t) and classe in (None, c) \
                        and self._visibile(f, non):
                    return f
            if time.monotonic() > scadenza:
                return None
            time.sleep(0.1)

    # True when window f is shown, whole, on the screen, and not of the size
    # `non` times a whole factor.
    def _visibile(self, f, non):
        try:
            if f.get_attributes().map_state != X.IsViewable:
                return False
            g, r = f.get_geometry(), self.s.radice.get_geometry()
            p = self.s.radice.translate_coords(f, 0, 0)
        except error.XError:
            return False
        dentro = p.x >= 0 and p.y >= 0 and p.x + g.width <= r.width and p.y + g.height <= r.height
        scalata = non and g.width % non[0] == 0 and g.width // non[0] == g.height / non[1]
        return dentro and not scalata


# What a desktop reads off a window to show and match it: its WM_CLASS (a
# pair of names), its title (_NET_WM_NAME, or else WM_NAME) and the sizes of
# the pictures its _NET_WM_ICON holds.
def volto(s, f):
    try:
        classe = f.get_wm_class()
        titolo = s.testo(f, "_NET_WM_NAME") or f.get_wm_name()
    except error.XError:
        return None, None, []
    return classe, titolo, misureicona(s.proprietadi(f, "_NET_WM_ICON") or [])


# The sizes in an _NET_WM_ICON value: width, height and that many pixels,
# picture after picture; a size whose pixels are all transparent is left out.
def misureicona(valori):
    misure, i = [], 0
    while i + 2 <= len(valori):
        w, h = valori[i], valori[i + 1]
        pixel = valori[i + 2:i + 2 + w * h]
        if w <= 0 or h <= 0 or len(pixel) < w * h:
            break
        if any(p >> 24 for p in pixel):
            misure.append((w, h))
        i += 2 + w * h
    return misure
