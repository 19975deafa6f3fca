# SPDX-License-Identifier: MIT
# The full edition on screens small and large, one with a panel: the window
# and its frame fit the work area, full screen covers the screen, and both
# show the whole picture, made smaller where it does not fit, enlarged by
# whole factors where it does. Screenshots of each are kept for looking at.
import os

from PIL import Image
from Xlib import X, Xatom, Xutil

from calcoli import adatta, differenza, riduci
from edizioni import Edizione
from processi import attendi
from scenari import avvia, aspettaquadro, cambia, escfino
from schermo import Schermo, ServerX

# Each screen, and the height of the panel along its bottom.
SCHERMI = [("1024x600", 0), ("1280x720", 0), ("1366x768", 32), ("1920x1080", 0),
           ("3840x2160", 0)]


# A panel along the bottom of the screen, as a desktop's taskbar: a dock
# window whose strut the window manager keeps free of windows.
def pannello(s, alto):
    W, H = s.schermo
    f = s.radice.create_window(0, H - alto, W, alto, 0, X.CopyFromParent,
                               background_pixel=s.d.screen().white_pixel)
    f.set_wm_normal_hints(flags=Xutil.USPosition | Xutil.USSize, x=0, y=H - alto, width=W,
                          height=alto)
    tipo = s.d.intern_atom("_NET_WM_WINDOW_TYPE")
    f.change_property(tipo, Xatom.ATOM, 32, [s.d.intern_atom("_NET_WM_WINDOW_TYPE_DOCK")])
    f.change_property(s.d.intern_atom("_NET_WM_STRUT_PARTIAL"), Xatom.CARDINAL, 32,
                      [0, 0, 0, alto, 0, 0, 0, 0, 0, 0, 0, W - 1])
    f.map()
    s.d.sync()
    return attendi(lambda: s.area()[3] == H - alto, 10)


# The picture the title shows, at the size and place the screen shows it.
def titolo(s, ed):
    _, _, w, h = s.posto()
    presentazione = ed.figura("presentazione.bmp")
    return presentazione if s.fattore else riduci(presentazione, w, h)


# Keeps a screenshot of the whole screen as lavoro/WxH-PARTE.png (and in
# $FOTO) for screen `nome`.
def conserva(v, s, nome, parte):
    quadro = Image.fromarray(s.fotoarea(0, 0, *s.schermo))
    for cartella in [v.lavoro, os.environ.get("FOTO")]:
        if cartella:
            quadro.save(os.path.join(cartella, f"{nome.split()[0]}-{parte}.png"))


# The window on one screen: its frame within the work area, the title whole
# in it, made smaller just where the picture's own size does not fit.
def infinestra(v, s, ed, nome):
    (w, h), (_, _, pw, ph) = ed.misure, s.posto()
    x, y, W, H = s.geometria()
    sx, dx, su, giu = (s.proprieta("_NET_FRAME_EXTENTS") + [0] * 4)[:4]
    ax, ay, aw, ah = s.area()
    v.controlla(f"{nome}: the window with its frame ({x - sx},{y - su} {W + sx + dx}x"
                f"{H + su + giu}) is within the work area ({ax},{ay} {aw}x{ah})",
                x - sx >= ax and y - su >= ay and x + W + dx <= ax + aw and y + H + giu <= ay + ah)
    entra = w + sx + dx <= aw and h + su + giu <= ah
    v.controlla(f"{nome}: the {w}x{h} picture is shown {pw}x{ph}, "
                + ("whole factors" if s.fattore else "made smaller, its shape kept"),
                (s.fattore > 0) == entra and abs(pw * h - ph * w) < w)
    d = aspettaquadro(s, titolo(s, ed))
    v.controlla(f"{nome}: the whole title is in the window ({d} pixels differ)", d < 100)
    conserva(v, s, nome, "finestra")


# Full screen on one screen: the window covers it, the title whole in the
# middle at the largest size that fits, black round it.
def intero(v, s, ed, nome):
    (w, h), (SW, SH) = ed.misure, s.schermo
    cambia(v, s, SW, SH)
    attendi(lambda: s.geometria() == (0, 0, SW, SH) and s.intero())
    x, y, pw, ph = s.posto()
    v.controlla(f"{nome}: F11 covers the screen, the picture {pw}x{ph} at {x},{y}",
                s.geometria() == (0, 0, SW, SH) and (pw, ph) == adatta(w, h, SW, SH)[:2])
    d = aspettaquadro(s, titolo(s, ed))
    v.controlla(f"{nome}: the whole title is in the middle of the screen ({d} pixels differ)",
                d < 100)
    intera = s.fotointera()
    intera[y:y + ph, x:x + pw] = 0
    v.controlla(f"{nome}: black round the picture", not intera.any())
    conserva(v, s, nome, "intero")


# Play in full screen with the ship low, looked at; ESC ends it.
def volo(v, s, ed, g, nome):
    quadro = titolo(s, ed)
    s.tieni("space", 0.1)
    andato = attendi(lambda: differenza(s.foto(), quadro) > quadro.size // 24)
    v.controlla(f"{nome}: SPACE starts play", andato)
    s.tieni("Down", 2.0)
    conserva(v, s, nome, "gioco")
    esito = escfino(s, g)
    v.controlla(f"{nome}: ESC ends the program with status 0 (got {esito})", esito == 0)


# Edition ed (the full one) on each screen, started under the command
# `davanti` if given, and `dopo` called after each screen's server has gone.
def suschermi(v, ed, davanti=(), dopo=lambda: None):
    for misura, alto in SCHERMI:
        nome = misura + (f" with a {alto}-pixel panel" if alto else "")
        with ServerX(v.lavoro, misura) as server:
            s = Schermo(server.nome)
            if alto and not pannello(s, alto):
                v.fatale(f"{nome}: openbox gave the panel no room ({s.area()})")
            g = avvia(v, server, ed, misura, davanti=davanti)
            if s.aspettafinestra(*ed.misure) is None:
                v.fatale(f"{nome}: no window showing the picture ({s.mancata})")
            infinestra(v, s, ed, nome)
            intero(v, s, ed, nome)
            volo(v, s, ed, g, nome)
            s.chiudiconnessione()
        dopo()


def schermi(v, build):
    suschermi(v, Edizione(os.path.abspath(build), "aerolla"))
