# SPDX-License-Identifier: MIT
# The player's pause and volume in a real window, as a player uses them: P
# at the title pauses nothing; in play P stills the picture with "PAUSA"
# over it and silences the sound, and P again goes on from that picture;
# another window in front pauses the game, which stays paused when its own
# comes back, and so does minimising or rolling up its window; F11 while paused keeps the paused picture; M silences the
# sound and brings it back; minus turns it down (at the title too), "VOLUME" and the step shown
# over the picture; ESC while paused ends the program with status 0. The
# Windows build under Wine plays the same scenario (vino.py's sostawindows).
import os
import subprocess
import time

import numpy as np
from Xlib import X, error

from calcoli import (BYTEPERSECONDO, campioni, differenza, rigadiscorrimento, scorrimento,
                     trovasprite)
from edizioni import Edizione
from gestore import Gestore
from processi import attendi
from scenari import (BLU, ascoltato, aspettatitolo, avvia, cambia, escfino, ingioco, registrato,
                     scorre)
from schermo import Schermo, ServerX

# The dark box the player's line is written on.
SCATOLA = (16, 16, 40)


# How the recording of a run is read: bytes a second, and the loudness (RMS
# of both channels, 0 to 1) between two byte marks. Linux's is the
# harness's own 16-bit stereo; Wine's, 32-bit float at 48 kHz.
class Registrazione:
    def __init__(self, percorso, vino=False):
        self.percorso, self.vino = percorso, vino
        self.bytealsecondo = 48000 * 2 * 4 if vino else BYTEPERSECONDO

    def segno(self):
        return registrato(self.percorso)

    # The next `secondi` seconds past the mark `da`, once recorded: their
    # RMS and the mark at their end. `livello`: the median of their quarter
    # seconds' RMS instead, the tune's loudness, which a cue's burst over it
    # (a shot, an explosion: 0.18 where the tune is 0.06) does not lift.
    def ascolta(self, da, secondi, livello=False):
        fino = attendi(lambda: self.segno() >= da + int(secondi * self.bytealsecondo)) and \
            self.segno()
        if not fino:
            return None, da
        if self.vino:
            with open(self.percorso, "rb") as f:
                f.seek(da - da % 8)
                c = np.frombuffer(f.read(fino - da), dtype="<f4").astype(np.float64)
        else:
            c = campioni(self.percorso, da, fino).ravel() / 32768
        if not c.size:
            return 0.0, fino
        parti = np.array_split(c, max(1, round(secondi * 4))) if livello else [c]
        return float(np.median([np.sqrt(np.mean(p ** 2)) for p in parti])), fino


# Pixels of the dark box in a screenshot.
def scatola(quadro):
    return int(np.all(quadro == SCATOLA, axis=2).sum())


# Waits until two screenshots a second apart are the same; the second, or
# None if the picture kept changing.
def fermo(s, secondi=20):
    def uguali():
        a = s.foto()
        time.sleep(1.0)
        b = s.foto()
        return (b,) if differenza(a, b, 0) == 0 else None
    return (attendi(uguali, secondi) or (None,))[0]


# Waits until the picture stands still with the box over it; the picture,
# or None.
def fermoconscatola(s, secondi=20):
    def pausato():
        quadro = fermo(s, 2)
        return (quadro,) if quadro is not None and scatola(quadro) > 100 else None
    return (attendi(pausato, secondi) or (None,))[0]


# Waits until the picture changes from `quadro`; True if it did.
def cambiato(s, quadro, secondi=20):
    return bool(attendi(lambda: differenza(s.foto(), quadro, 0) > 0, secondi))


# A tap of key `nome`, held long enough for a frame or a look to see it, and
# a moment up after it: a press that follows a release within the X
# server's millisecond is Allegro's sign of a key's repeat.
def tocca(s, nome):
    s.tieni(nome, 0.08)
    time.sleep(0.05)


# Keeps a screenshot of the window (also in $FOTO where set).
def fotografa(v, s, nome):
    for cartella in (v.lavoro, os.environ.get("FOTO")):
        if cartella:
            s.fotografa(s.finestra, os.path.join(cartella, nome))


# P pauses: the picture stands still with the box over it; the still
# picture.
def pausa(v, s, quando):
    tocca(s, "p")
    quadro = fermoconscatola(s)
    v.controlla(f"{quando}: P stills the picture (two screenshots a second apart are the same), "
                f"PAUSA shown over it ({quadro is not None and scatola(quadro)} pixels of its box)",
                quadro is not None)
    if quadro is None:
        v.fatale(f"{quando}: the game did not pause")
    return quadro


# P again resumes at the picture the pause stood on: the backdrop goes on
# from where it stood, a few frames on, and play goes on changing it. The
# raider or an explosion may cross the row read (in the mini edition, which
# has them for ever, by half a minute of play often): four fifths of it must
# match.
def riprendi(v, s, ed, quadro, quando, tasto="p"):
    riga = rigadiscorrimento(ed.figura("fondale.bmp"))
    premuto = time.monotonic()
    tocca(s, tasto)
    attendi(lambda: scatola(s.foto()) == 0)
    dopo = s.foto()
    # (at most 30 frames more than the time since the press holds: a busy
    # machine's screenshots come late; the raider over the row hides a
    # fifth of it, so half of it matching is a match, as for the frame rate)
    fotogrammi = 30 + int(60 * (time.monotonic() - premuto))
    passo, quota = scorrimento(quadro, dopo, riga, fotogrammi * ed.passoscroll)
    v.controlla(f"{quando}: {tasto} resumes from the picture it stood on (the backdrop moved "
                f"{passo} pixels, at most {fotogrammi} frames, match {quota:.3f}; the box gone)",
                scatola(dopo) == 0 and quota >= 0.5 and passo <= fotogrammi * ed.passoscroll)
    v.controlla(f"{quando}: play goes on (the picture changes again)", cambiato(s, dopo))


# The recording is silent for a second past the mark `da`; the mark after.
def silenzioso(v, r, da, quando):
    rms, fino = r.ascolta(da, 1.0)
    v.controlla(f"{quando}: the sound is silent (RMS {rms})", rms is not None and rms < 1e-4)
    return fino


# The recording has the tune in it for a second past the mark `da`.
def sonoro(v, r, da, quando):
    rms, fino = r.ascolta(da, 1.0)
    v.controlla(f"{quando}: the sound plays (RMS {rms and round(rms, 4)})",
                rms is not None and rms > 0.005)
    return rms, fino


# A small window of another client's, away from the game's (the window
# manager places it where it finds room), given the keyboard as a click
# would once the manager lists it; True once it has it.
def davanti(s, server, altra):
    altra.set_wm_name("un'altra finestra")
    altra.map()
    s.d.sync()
    if not attendi(lambda: altra.id in [c.id for c in Gestore(s).clienti()]):
        return False
    esito = subprocess.run(["xdotool", "windowactivate", "--sync", str(altra.id)],
                           env=dict(os.environ, DISPLAY=server.nome), timeout=10,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return esito.returncode == 0


# Another window in front pauses the game: the picture stands still (with
# PAUSA over it where the window behind is redrawn at all: Wine redraws it
# only once it is in front again); back in front, it stays paused until P.
def altrove(v, s, server, ed, vino):
    altra = s.radice.create_window(0, 0, 120, 60, 0, X.CopyFromParent,
                                   background_pixel=s.d.screen().white_pixel)
    try:
        v.controlla("another window comes to the front", davanti(s, server, altra))
        quadro = fermo(s)
        v.controlla("with another window in front the picture stands still" +
                    ("" if vino else f", PAUSA shown ({quadro is not None and scatola(quadro)} "
                     "pixels of its box)"),
                    quadro is not None and (vino or scatola(quadro) > 100))
        s.attiva()
        tornato = fermoconscatola(s)
        v.controlla("its window in front again, the game stands paused, PAUSA shown",
                    tornato is not None)
        ancora = fermo(s)
        v.controlla("and stays paused on the same picture",
                    tornato is not None and ancora is not None and
                    differenza(tornato, ancora, 0) == 0)
        if tornato is not None:
            riprendi(v, s, ed, tornato, "back from the other window")
    finally:
        altra.destroy()
        s.d.sync()


# True once the window's picture can be taken again: a window brought back
# from minimised is mapped a moment before it is back in its place on the
# screen (Wine's).
def inquadrabile(s):
    try:
        s.foto()
        return True
    except error.XError:
        return False


# The window minimised pauses the game; brought back, it stays paused until
# P.
def ridotta(v, s, server, ed):
    subprocess.run(["xdotool", "windowminimize", "--sync", str(s.finestra.id)],
                   env=dict(os.environ, DISPLAY=server.nome), timeout=10,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    # (mutter keeps a minimised window mapped, marked hidden)
    nascosta = s.d.intern_atom("_NET_WM_STATE_HIDDEN")
    v.controlla("the window is minimised", bool(attendi(
        lambda: not s.visibile() or nascosta in s.proprieta("_NET_WM_STATE"), 10)))
    subprocess.run(["xdotool", "windowactivate", "--sync", str(s.finestra.id)],
                   env=dict(os.environ, DISPLAY=server.nome), timeout=10,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    v.controlla("and brought back", bool(attendi(s.visibile, 10)))
    s.attiva()
    # (a player presses P in the window once it has the keyboard: mutter at
    # load 20 gave it 3.7 s after it was minimised, and P went down before)
    attendi(s.hafuoco, 10)
    attendi(lambda: inquadrabile(s), 10)
    quadro = fermoconscatola(s)
    v.controlla("brought back from minimised, the game stands paused, PAUSA shown",
                quadro is not None)
    if quadro is not None:
        riprendi(v, s, ed, quadro, "back from minimised")


# The window rolled up into its title bar (openbox's shade), which keeps the
# keyboard, pauses the game as a lost focus does: silent while rolled up,
# and let down again it stays paused until P.
def arrotolata(v, s, server, ed, r):
    def ombra(come):
        subprocess.run(["wmctrl", "-i", "-r", str(s.finestra.id), "-b", f"{come},shaded"],
                       env=dict(os.environ, DISPLAY=server.nome), timeout=10)
        ombreggiata = s.d.intern_atom("_NET_WM_STATE_SHADED")
        return attendi(lambda: (ombreggiata in s.proprieta("_NET_WM_STATE")) == (come == "add"),
                       10)
    v.controlla("the window is rolled up (shaded)", ombra("add"))
    if r:  # the sound device's buffer plays out first
        attendi(lambda: (r.ascolta(r.segno(), 0.25)[0] or 1) < 1e-4, 5)
        silenzioso(v, r, r.segno(), "rolled up")
    v.controlla("and let down again", ombra("remove"))
    attendi(lambda: inquadrabile(s), 10)  # (mutter maps it again after saying so)
    quadro = fermoconscatola(s)
    v.controlla("let down, the game stands paused, PAUSA shown", quadro is not None)
    if quadro is not None:
        riprendi(v, s, ed, quadro, "back from rolled up")


# F11 while paused: the paused picture and its line stay shown in full screen
# and back; play still waits for P.
def interoinpausa(v, s, ed, quadro):
    w, h = ed.misure
    fattore = s.fattore
    cambia(v, s, *s.schermo)
    intero = fermoconscatola(s)
    v.controlla("F11 while paused: full screen shows the paused picture, PAUSA over it",
                intero is not None and differenza(intero, quadro, 0) < w * h // 20)
    cambia(v, s, fattore * w, fattore * h)
    finestra = fermoconscatola(s)
    v.controlla("F11 again while paused: the window shows the paused picture, PAUSA over it",
                finestra is not None and differenza(finestra, quadro, 0) == 0)
    return finestra


# How far the loudness at a step may be from the step's share of the full
# volume: the tune's passages differ from one 4 s to the next (at step 2 of
# 8, 0.68 to 1.0 of the share in 11 runs on 2026-12-18); the steps next to
# step 2 (1 and 3) still fall outside.
QUOTA = (0.6, 1.3)


# True if the RMS `dopo` is the loudness of step `passo` of 8 where `prima`
# was the full volume's.
def allivello(prima, dopo, passo):
    atteso = prima * passo / 8
    return prima > 0.005 and QUOTA[0] * atteso <= dopo <= QUOTA[1] * atteso


# At the title, where only the tune plays: minus four times turns it down to
# half, which the synthesiser must not turn down once more, and plus four
# times brings it back.
def meta(v, s, r):
    prima, _ = r.ascolta(r.segno(), 4.0, True)
    for _ in range(4):
        tocca(s, "minus")
    time.sleep(0.3)
    dopo, _ = r.ascolta(r.segno(), 4.0, True)
    v.controlla(f"at the title, minus four times turns the tune down to step 4 of 8 (its level "
                f"over 4 s {prima:.4f} before, {dopo:.4f} after: {dopo / max(prima, 1e-9):.2f} of "
                f"it, {QUOTA[0]:g} to {QUOTA[1]:g} times 4/8 expected)", allivello(prima, dopo, 4))
    for _ in range(4):
        tocca(s, "equal")


# The volume: M silences the sound and brings it back; minus six times
# turns it down to step 2 of 8, shown over the picture, and plus six times
# brings it back.
def volume(v, s, r, nome):
    _, segno = sonoro(v, r, r.segno(), "before M")
    tocca(s, "m")
    time.sleep(0.3)
    segno = silenzioso(v, r, r.segno(), "after M")
    tocca(s, "m")
    time.sleep(0.3)
    sonoro(v, r, r.segno(), "after M again")
    prima, _ = r.ascolta(r.segno(), 4.0, True)
    for _ in range(6):
        tocca(s, "minus")
    ultimo = time.monotonic()
    mostrato = attendi(lambda: scatola(s.foto()) > 100, 1.0)
    v.controlla("minus shows the volume over the picture", mostrato)
    # The game's frames go on under the line, which stands 1.5 s after the
    # last press: none of those frames may cover it. Screenshots are slow
    # on a busy machine (and under Wine): as many as a second holds.
    visti = []
    while not visti or time.monotonic() < ultimo + 1.0:
        visti.append(scatola(s.foto()) > 100)
    v.controlla(f"the line stays over the frames of play ({sum(visti)} of the {len(visti)} "
                "screenshots of the second after the last press show it)", all(visti))
    fotografa(v, s, f"volume-{nome}.png")
    time.sleep(0.3)
    dopo, _ = r.ascolta(r.segno(), 4.0, True)
    v.controlla(f"minus six times turns the sound down to step 2 of 8 (the tune's level over 4 s "
                f"{prima:.4f} before, {dopo:.4f} after: {dopo / max(prima, 1e-9):.2f} of it, "
                f"{QUOTA[0]:g} to {QUOTA[1]:g} times 2/8 expected)", allivello(prima, dopo, 2))
    for _ in range(6):
        tocca(s, "equal")
    v.controlla("the volume's line goes by itself",
                bool(attendi(lambda: scatola(s.foto()) == 0, 10)))
    return prima, dopo


# True while the game stands paused, in play where no other line shows: the
# pause's box over the picture.
def inpausa(s):
    return scatola(s.foto()) > 100


# Key `tasto` tapped `volte` times in play, each tap waited for until the
# game's state flips: each tap pauses or resumes.
def battutepausa(v, s, tasto, volte):
    agite = 0
    for _ in range(volte):
        prima = inpausa(s)
        tocca(s, tasto)
        agite += bool(attendi(lambda: inpausa(s) != prima, 2))
    v.controlla(f"{tasto} tapped {volte} times in play: each tap pauses or resumes ({agite} of "
                f"{volte} did)", agite == volte)
    if inpausa(s):
        tocca(s, tasto)
        attendi(lambda: not inpausa(s))


# Key `tasto` held 1.5 s in play, as a person holds it, through the
# keyboard's repeats (from 660 ms on, every 40 ms): one press, which pauses
# once; screenshots through the hold count the changes of state. P resumes.
def tenuta(v, s, ed, tasto):
    stati = [inpausa(s)]
    s.tasto(tasto, True)
    fine = time.monotonic() + 1.5
    while time.monotonic() < fine:
        stati.append(inpausa(s))
    s.tasto(tasto, False)
    quadro = fermoconscatola(s, 5)
    stati.append(quadro is not None)
    cambi = sum(a != b for a, b in zip(stati, stati[1:]))
    v.controlla(f"{tasto} held 1.5 s in play pauses once ({cambi} changes of state in "
                f"{len(stati)} screenshots), and the game stays paused after the release",
                cambi == 1 and quadro is not None)
    if quadro is not None:
        riprendi(v, s, ed, quadro, f"after {tasto} held")


# SPACE tapped while paused is the pause's: play resumes with no missile
# leaving the ship.
def sparoinpausa(v, s, ed):
    razzo, linea = ed.figura("missile.bmp"), ed.ynave + ed.ymuso
    attendi(lambda: trovasprite(s.foto(), razzo, linea) is None)
    pausa(v, s, "before SPACE")
    tocca(s, "space")
    tocca(s, "p")
    attendi(lambda: not inpausa(s))
    visti = sum(trovasprite(s.foto(), razzo, linea) is not None for _ in range(20))
    v.controlla(f"SPACE tapped while paused fires nothing as play resumes (a missile in {visti} "
                "of 20 screenshots)", visti == 0)


# minus held 1.5 s through its repeats is one step down: the tune at step 7
# of 8, not run down to silence.
def menotenuto(v, s, r):
    prima, _ = r.ascolta(r.segno(), 4.0, True)
    s.tieni("minus", 1.5)
    time.sleep(0.3)
    dopo, _ = r.ascolta(r.segno(), 4.0, True)
    v.controlla(f"minus held 1.5 s turns the sound one step down (the tune's level over 4 s "
                f"{prima:.4f} before, {dopo:.4f} after: {dopo / max(prima, 1e-9):.2f} of it, "
                f"{QUOTA[0]:g} to {QUOTA[1]:g} times 7/8 expected)", allivello(prima, dopo, 7))
    tocca(s, "equal")


# The keypad's keys as a person presses them: minus and plus turn the volume
# (its line shown), Alt with Enter switches to full screen and back. Play
# goes on through the switches after the Pause key paused and P resumed: X
# gives no release of Pause, so every other press leaves it down, and the
# window lets go of every key it holds as a switch takes its keyboard for
# a moment: that release is no press. Of two round trips, one has it down.
def tastierino(v, s, ed):
    if ed.suoni:
        for tasto in ("KP_Subtract", "KP_Add"):
            attendi(lambda: scatola(s.foto()) == 0, 10)
            tocca(s, tasto)
            v.controlla(f"{tasto} shows the volume over the picture",
                        attendi(lambda: scatola(s.foto()) > 100, 2))
    w, h = ed.misure
    fattore = s.fattore
    pausate = 0
    for volta in range(2):
        attendi(lambda: scatola(s.foto()) == 0, 10)
        tocca(s, "Pause")
        attendi(lambda: inpausa(s), 5)
        tocca(s, "p")
        attendi(lambda: not inpausa(s), 5)
        cambia(v, s, *s.schermo, "Alt_L+KP_Enter")
        cambia(v, s, fattore * w, fattore * h, "Alt_L+KP_Enter")
        if attendi(lambda: inpausa(s), 2):
            pausate += 1
            tocca(s, "p")
            attendi(lambda: not inpausa(s), 5)
    v.ok("Alt with the keypad's Enter switches to full screen and back")
    v.controlla(f"play goes on through those switches after Pause paused and P resumed (paused "
                f"after {pausate} of 2)", pausate == 0)


# Columns of the picture the line's box spans: its width in the game's pixels.
def larghezzascatola(quadro):
    return int(np.any(np.all(quadro == SCATOLA, axis=2), axis=0).sum())


# The width of the line's box shown after a tap of `tasto` (once the line
# before has gone); 0 if none shows within a second.
def rigadopo(s, tasto):
    attendi(lambda: scatola(s.foto()) == 0, 10)
    tocca(s, tasto)
    quadro = attendi(lambda: (q := s.foto()) is not None and scatola(q) > 100 and (q,), 1)
    return larghezzascatola(quadro[0]) if quadro else 0


# M says so in a line of its own ("MUTO", 4 letters), not as the lowest
# step's "VOLUME 0" (8): its box narrower than the volume's; M again shows
# the step.
def muto(v, s):
    volume = rigadopo(s, "minus")
    spento = rigadopo(s, "m")
    acceso = rigadopo(s, "m")
    v.controlla(f"M's line is its own, not a step's (its box {spento} pixels wide, the volume's "
                f"{volume}; {acceso} after M again)", 0 < spento < volume and acceso == volume)
    tocca(s, "equal")


# A volume key while paused shows its step at once beside PAUSA, which
# stands alone again once the step has gone; the widths of the line's box.
def volumeinpausa(v, s):
    attendi(lambda: scatola(s.foto()) == 0, 10)
    sola = larghezzascatola(pausa(v, s, "before minus"))
    tocca(s, "minus")
    quadro = attendi(lambda: (q := s.foto()) is not None and larghezzascatola(q) > sola and (q,),
                     1)
    con = larghezzascatola(quadro[0]) if quadro else 0
    fotografa(v, s, "volume-in-pausa.png")
    tornata = attendi(lambda: larghezzascatola(s.foto()) == sola, 5)
    v.controlla(f"minus while paused shows the step beside PAUSA at once (the box {con} pixels "
                f"wide, PAUSA's alone {sola}), PAUSA alone again once it has gone",
                con > sola and tornata)
    tocca(s, "equal")
    tocca(s, "p")
    attendi(lambda: not inpausa(s))


# An edition without sound has no volume: M, minus and plus show nothing.
def senzavolume(v, s):
    mostrate = [tasto for tasto in ("m", "minus", "equal") if rigadopo(s, tasto)]
    v.controlla(f"no sound, no volume: M, minus and plus show no line ({mostrate} did)",
                not mostrate)


# Paused while "GAME OVER" stands (a ship left alone is shot down at each of
# the raider's passes): the line leaves it whole, every one of its blue
# pixels shown as before the pause.
def finepartita(v, s, ed):
    x, y = ed.fine
    blu = lambda q: int(np.all(q[y:y + 8, x:x + 72] == BLU, axis=2).sum())  # noqa: E731
    presentazione = ed.figura("presentazione.bmp")

    def finita():
        quadro = s.foto()
        if differenza(quadro, presentazione) < 100:
            tocca(s, "space")  # the game was over already: another
        return blu(quadro)
    prima = attendi(finita, 120)
    if not prima:
        fotografa(v, s, f"senzafine-{ed.nome}.png")
        v.male(f"no GAME OVER within 120 s of play (paused: {inpausa(s)}; the picture is kept "
               f"as senzafine-{ed.nome}.png)")
        return
    tocca(s, "p")
    quadro = fermoconscatola(s, 5)
    dopo = quadro is not None and blu(quadro)
    v.controlla(f"paused while GAME OVER stands, the line leaves it whole ({dopo} of its {prima} "
                f"blue pixels shown)", quadro is not None and dopo == prima)
    fotografa(v, s, f"gameover-{ed.nome}.png")
    tocca(s, "p")


# Keys as a person presses them, in a run of their own started by `avvia`,
# early in its first game (a ship left alone is soon shot down, and a game
# over brings the title back): the Pause key tapped again and again, P and
# Pause held through their repeats, SPACE tapped while paused; then minus
# held, M, the volume turned while paused (or, without sound, no volume at
# all) and the keypad's keys; the pause during GAME OVER. ESC ends it.
def tasti(v, server, ed, g, r):
    s = Schermo(server.nome)
    if s.aspettafinestra(*ed.misure, 60) is None:
        v.fatale(f"keys: no window appeared ({g.errore().strip()[:300]})")
    if ed.partita:
        aspettatitolo(v, s, ed, "keys: ")
    ingioco(v, s, ed, "keys: ")
    battutepausa(v, s, "Pause", 8)
    for tasto in ("p", "Pause"):
        tenuta(v, s, ed, tasto)
    sparoinpausa(v, s, ed)
    if r:
        menotenuto(v, s, r)
        muto(v, s)
        volumeinpausa(v, s)
    else:
        senzavolume(v, s)
    tastierino(v, s, ed)
    if ed.partita:
        finepartita(v, s, ed)
    esito = escfino(s, g)
    v.controlla(f"keys: ESC ends the program with status 0 (got {esito})", esito == 0)
    s.chiudiconnessione()


# The whole scenario on an edition started by `avvia` (Linux's or Wine's).
def scenario(v, server, ed, g, r, vino=False):
    s = Schermo(server.nome)
    w, h = ed.misure
    if s.aspettafinestra(w, h, 60) is None:
        v.fatale(f"no {w}x{h} window appeared ({g.errore().strip()[:300]})")
    if ed.partita:
        aspettatitolo(v, s, ed)
        tocca(s, "minus")
        v.controlla("minus at the title shows the volume over it",
                    attendi(lambda: scatola(s.foto()) > 100, 2))
        v.controlla("and it goes, leaving the title as it was",
                    attendi(lambda: differenza(s.foto(), ed.figura("presentazione.bmp")) < 100,
                            10))
        tocca(s, "equal")
        if r:
            meta(v, s, r)
        tocca(s, "p")
    _, gioco1, _ = ingioco(v, s, ed, "P at the title paused nothing: " if ed.partita else "")
    scorre(v, s, ed, gioco1)
    quadro = pausa(v, s, "in play")
    fotografa(v, s, f"pausa-{ed.nome}.png")
    if r:
        silenzioso(v, r, r.segno(), "paused")
    riprendi(v, s, ed, quadro, "in play")
    if r:
        sonoro(v, r, r.segno(), "resumed")
    altrove(v, s, server, ed, vino)
    sway = getattr(server, "tipo", None) == "sway"
    if sway:
        v.ok("(sway minimises and rolls up no window)")
    else:
        ridotta(v, s, server, ed)
    if not vino and not sway:  # Windows has no rolled-up windows, and Wine tells the program none
        arrotolata(v, s, server, ed, r)
    quadro = pausa(v, s, "before F11")
    quadro = interoinpausa(v, s, ed, quadro)
    if quadro is not None:
        riprendi(v, s, ed, quadro, "after F11 and back")
    fattore = s.fattore
    cambia(v, s, *s.schermo)
    gira = s.foto()
    v.controlla("F11 in play: play goes on in full screen (the picture changes)",
                cambiato(s, gira))
    cambia(v, s, fattore * w, fattore * h)
    figure = volume(v, s, r, ed.nome) if r else None
    pausa(v, s, "before ESC")
    esito = escfino(s, g)
    v.controlla(f"ESC while paused ends the program with status 0 (got {esito})", esito == 0)
    s.chiudiconnessione()
    return figure


# One edition on Linux.
def sosta(v, build, nome):
    ed = Edizione(os.path.abspath(build), nome)
    suono = os.path.join(v.lavoro, "suono.raw")
    with ServerX(v.lavoro) as server:
        g = avvia(v, server, ed, nome, suono)
        scenario(v, server, ed, g, Registrazione(suono) if ed.suoni else None)
        if g.lamentele():
            v.male("it said on standard error: " + " / ".join(g.lamentele()))
        suono = os.path.join(v.lavoro, "tasti.raw")
        g = avvia(v, server, ed, nome + "-tasti", suono)
        tasti(v, server, ed, g, Registrazione(suono) if ed.suoni else None)
