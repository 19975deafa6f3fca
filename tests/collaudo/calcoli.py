# SPDX-License-Identifier: MIT
# What the harness reads off screenshots, recordings and timings: sprites,
# the backdrop's slide, loudness and percentiles. Plain numpy, no X, so the
# harness's own tests can feed it small made-up pictures and sounds.
import math
import statistics

import numpy as np

# Allegro's mask colour: the parts of a sprite that are not drawn.
MAGENTA = (255, 0, 255)
# The recording: unsigned 16-bit stereo at 44.1 kHz, as the file device writes it.
BYTEPERSECONDO = 44100 * 2 * 2


# How many pixels two pictures differ in, beyond a step or two of rounding;
# pictures of different sizes differ everywhere.
def differenza(a, b, tolleranza=2):
    if a.shape != b.shape:
        return max(a.shape[0] * a.shape[1], b.shape[0] * b.shape[1])
    diversi = np.any(a != b, axis=2)  # cheap first: most pixels are alike or not at all
    scarto = np.abs(a[diversi].astype(np.int16) - b[diversi].astype(np.int16)).max(axis=1)
    return int((scarto > tolleranza).sum())


# Where a sprite would be drawn: True for every pixel not in the mask colour.
def disegnato(sprite):
    return np.any(sprite != MAGENTA, axis=2)


# The x at which the sprite is drawn with its top at y in the picture, every
# drawn pixel of its first `righe` rows (all unless told: keep clear of what
# is drawn over the rest) matching; None if it is not there.
def trovasprite(quadro, sprite, y, righe=None):
    righe = min(righe or sprite.shape[0], sprite.shape[0], quadro.shape[0] - y)
    if righe <= 0:
        return None
    pezzo = sprite[:righe]
    maschera = disegnato(pezzo)
    # The fullest row picks the candidates; the whole sprite then decides.
    r = int(maschera.sum(axis=1).argmax())
    for x in _candidati(quadro[y + r], pezzo[r], maschera[r]):
        fetta = quadro[y:y + righe, x:x + pezzo.shape[1]]
        if np.array_equal(fetta[maschera], pezzo[maschera]):
            return x
    return None


# The x at which one row of a sprite matches a row of the picture, left first.
def _candidati(riga, rigasprite, maschera):
    w = rigasprite.shape[0]
    if w > riga.shape[0]:
        return []
    finestre = np.lib.stride_tricks.sliding_window_view(riga, (w, 3))[:, 0]
    uguali = np.all(finestre[:, maschera] == rigasprite[maschera], axis=(1, 2))
    return [int(x) for x in np.flatnonzero(uguali)]


# By how many pixels (0..massimo) row y of the backdrop moved left between two
# pictures, the strip wrapping round, and the share of the row that then
# matches: (0, 1.0) if it stood still. A sprite over part of the row only
# lowers the share.
def scorrimento(prima, dopo, y, massimo=None):
    a, b = prima[y], dopo[y]
    n = a.shape[0]
    massimo = n - 1 if massimo is None else min(massimo, n - 1)
    quote = [np.all(b == np.roll(a, -d, axis=0), axis=1).mean() for d in range(massimo + 1)]
    passo = int(np.argmax(quote))
    return passo, float(quote[passo])


# Frames a second from a series of (moment, picture) taken during play, the
# backdrop moving `passo` pixels a frame along row y: the slides between
# neighbours added up, over the time from the first picture to the last. With
# `tratto`, the best run of that many neighbouring intervals: a program kept
# from the processor shows fewer frames for a while, never more, so the best
# stretch tells the rate it keeps. None when some slide cannot be read (less
# than half of the row matches).
def fotogrammialsecondo(foto, y, passo, tratto=None):
    if len(foto) < 2:
        return None
    passi = [0]
    for (t0, a), (t1, b) in zip(foto, foto[1:]):
        attesi = (t1 - t0) * 60 * passo
        d, quota = scorrimento(a, b, y, int(2 * attesi) + 4 * passo)
        if quota < 0.5:
            return None
        passi.append(passi[-1] + d)
    n = min(tratto or len(foto) - 1, len(foto) - 1)
    return max((passi[i + n] - passi[i]) / passo / (foto[i + n][0] - foto[i][0])
               for i in range(len(foto) - n))


# The best stretch of `tratto` looks in a row: frames a second and its looks.
# Each look is (seconds since the last, pixels slid, ...), None where its
# slide could not be read; the backdrop moves `passo` pixels a frame. A
# screenshot can show a picture some frames old (the X server behind the
# game) and the next one the game's own again: a stretch starting from the
# old picture would count the frames it missed, more than the game makes.
# So a stretch whose first look slid further than its interval holds at
# `fps`, a frame over for where the looks fell, is passed over. None if no
# stretch can be read.
def migliortratto(slittate, passo, tratto, fps=60):
    migliore = (None, [])
    for i in range(len(slittate) - tratto + 1):
        pezzo = slittate[i:i + tratto]
        if not all(pezzo) or pezzo[0][1] / passo > pezzo[0][0] * fps + 1.5:
            continue
        f = sum(x[1] for x in pezzo) / passo / sum(x[0] for x in pezzo)
        if migliore[0] is None or f > migliore[0]:
            migliore = (f, pezzo)
    return migliore


# True when a picture is one enlarged `fattore` times with crisp pixels:
# every fattore x fattore block holds one colour.
def nitida(foto, fattore):
    h, w = foto.shape[0] // fattore, foto.shape[1] // fattore
    if (h * fattore, w * fattore) != foto.shape[:2]:
        return False
    piccola = foto[::fattore, ::fattore]
    return bool(np.array_equal(np.repeat(np.repeat(piccola, fattore, 0), fattore, 1), foto))


# The row for slide measurements: the lowest quarter's opaque row of the
# backdrop picture with the most changes of colour along it, so that one
# shift alone matches it.
def rigadiscorrimento(fondale):
    h = fondale.shape[0]
    migliore, cambi = None, -1
    for y in range(h - h // 4, h):
        riga = fondale[y]
        if disegnato(riga[np.newaxis])[0].all():
            n = int(np.any(riga[1:] != riga[:-1], axis=1).sum())
            if n > cambi:
                migliore, cambi = y, n
    return migliore


# The recording between two byte marks as samples, unsigned made signed:
# an array of (left, right) pairs, 0 for silence.
def campioni(percorso, da=0, a=None):
    with open(percorso, "rb") as f:
        dati = f.read()
    da -= da % 4
    fino = len(dati) if a is None else min(a, len(dati))
    fino -= (fino - da) % 4
    grezzi = np.frombuffer(dati[da:fino], dtype="<u2").astype(np.int32) - 32768
    return grezzi.reshape(-1, 2)


# Loudness of samples on a scale of 0 to 1: RMS of both channels, peak, and
# RMS of the loudest `durata` seconds (taken in steps of `passo`).
def forza(c, durata=0.2, passo=0.05):
    if c.size == 0:
        return 0.0, 0.0, 0.0
    mono = c.mean(axis=1) / 32768
    rms = math.sqrt(float((c.astype(np.float64) ** 2).mean())) / 32768
    picco = float(np.abs(c).max()) / 32768
    quadrati = np.cumsum(np.concatenate(([0.0], mono * mono)))
    w, s = int(durata * 44100), int(passo * 44100)
    if len(mono) <= w:
        return rms, picco, math.sqrt(quadrati[-1] / len(mono))
    somme = quadrati[w::s] - quadrati[:-w:s][: len(quadrati[w::s])]
    return rms, picco, math.sqrt(float(somme.max()) / w)


# The p-th percentile (0..100) by nearest rank: a value that was measured.
def percentile(valori, p):
    ordinati = sorted(valori)
    k = max(1, math.ceil(p / 100 * len(ordinati)))
    return ordinati[k - 1]


# The middle value (the mean of the two middle ones for an even count).
def mediana(valori):
    return statistics.median(valori)


# The longest silence in a recording read piece by piece as it is written:
# the stream is cut into blocks of `blocco` seconds, a block is silent when
# no sample of it reaches `soglia` (0..1), and silence is counted only after
# the first sound (the device opens a moment before the tune starts). The
# pieces may end anywhere, even inside a sample.
class Silenzio:
    def __init__(self, blocco=0.01, soglia=0.002):
        self.byte = int(blocco * 44100) * 4
        self.soglia = soglia * 32768
        self.resto = b""
        self.suonato = False
        self.corrente = self.massimo = 0  # in blocks
        self.blocchi = 0

    # Takes the next piece of the recording.
    def aggiungi(self, dati):
        dati = self.resto + dati
        intero = len(dati) - len(dati) % self.byte
        self.resto = dati[intero:]
        if not intero:
            return
        c = np.frombuffer(dati[:intero], dtype="<u2").astype(np.int32) - 32768
        forti = np.abs(c.reshape(-1, self.byte // 2)).max(axis=1) >= self.soglia
        self.blocchi += len(forti)
        for forte in forti:  # short runs of a few hundred blocks a second
            if forte:
                self.suonato, self.corrente = True, 0
            elif self.suonato:
                self.corrente += 1
                self.massimo = max(self.massimo, self.corrente)

    # The seconds of sound taken so far, and the longest silence among them.
    def secondi(self):
        durata = self.byte / 4 / 44100
        return self.blocchi * durata, self.massimo * durata


# How the game shows a w x h picture in a room of W x H (quadro.cpp): the
# size shown and the whole factor, 0 where it is made smaller.
def adatta(w, h, W, H):
    k = min(W // w, H // h)
    if k >= 1:
        return k * w, k * h, k
    larghezza = W if W * h <= H * w else H * w // h
    larghezza = max(4, larghezza - larghezza % 4)
    return larghezza, max(1, larghezza * h // w), 0


# A picture made smaller to w x h as the game makes it (quadro.cpp): each
# pixel the mean, rounded down, of the part of the picture it covers.
def riduci(foto, w, h):
    H, W = foto.shape[:2]
    righe = [i * H // h for i in range(h + 1)]
    colonne = [i * W // w for i in range(w + 1)]
    somme = np.add.reduceat(np.add.reduceat(foto.astype(np.uint32), righe[:-1], 0),
                            colonne[:-1], 1)
    quanti = np.diff(righe)[:, None] * np.diff(colonne)[None, :]
    return (somme // quanti[:, :, None]).astype(np.uint8)
