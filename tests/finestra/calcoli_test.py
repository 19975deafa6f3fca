# SPDX-License-Identifier: MIT
# The window harness's own readings on small made-up pictures, sounds and
# processes, where the right answer is known: a wrong reading here would pass
# or fail the window tests for the wrong reason.
import os
import subprocess
import sys
import tempfile
import unittest

import numpy as np

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "collaudo"))
import calcoli  # noqa: E402
from processi import vivo  # noqa: E402

MAGENTA = np.array(calcoli.MAGENTA, dtype=np.uint8)
caso = np.random.default_rng(7)


# A picture of random colours, h rows of w pixels.
def rumore(h, w):
    return caso.integers(0, 200, (h, w, 3), dtype=np.uint8)


# A sprite of random colours with its corners in the mask colour.
def sprite(h, w):
    s = rumore(h, w)
    s[0, 0] = s[-1, -1] = s[0, -1] = MAGENTA
    return s


# Draws a sprite into a picture as draw_sprite does: the mask stays see-through.
def disegna(quadro, s, x, y):
    zona = quadro[y:y + s.shape[0], x:x + s.shape[1]]
    maschera = calcoli.disegnato(s)
    zona[maschera] = s[maschera]


class Sprite(unittest.TestCase):
    def test_found_where_drawn_and_only_there(self):
        nave = sprite(6, 9)
        for nome, x, copri, righe, atteso in [
            ("plain", 37, None, None, 37),
            ("at the left edge", 0, None, None, 0),
            ("at the right edge", 91, None, None, 91),
            # something drawn over its lower rows: found only when told to
            # look at the rows above it
            ("covered below", 20, 4, 4, 20),
            ("covered below, all rows asked", 20, 4, None, None),
        ]:
            with self.subTest(nome):
                quadro = rumore(20, 100)
                disegna(quadro, nave, x, 5)
                if copri is not None:
                    quadro[5 + copri:11, x:x + 9] = 0
                self.assertEqual(calcoli.trovasprite(quadro, nave, 5, righe), atteso)

    def test_a_row_alike_is_not_the_sprite(self):
        nave = sprite(6, 9)
        quadro = rumore(20, 100)
        # At x=10 only the sprite's fullest row is drawn; the sprite is at 60.
        r = int(calcoli.disegnato(nave).sum(axis=1).argmax())
        disegna(quadro, nave[r:r + 1], 10, 5 + r)
        disegna(quadro, nave, 60, 5)
        self.assertEqual(calcoli.trovasprite(quadro, nave, 5), 60)
        self.assertIsNone(calcoli.trovasprite(quadro, nave, 6))

    def test_pictures_differ_in_the_pixels_changed_beyond_rounding(self):
        a = rumore(10, 10)
        b = a.copy()
        b[0, 0, 0] += 2  # rounding
        b[1, 1, 1] += 40
        b[2, 2] = 255
        self.assertEqual(calcoli.differenza(a, b), 2)
        self.assertEqual(calcoli.differenza(a, b, 0), 3)
        self.assertEqual(calcoli.differenza(a, a[:5]), 100)


class Ingrandimento(unittest.TestCase):
    def test_crisp_only_when_every_block_is_one_colour(self):
        piccola = rumore(5, 8)
        grande = np.repeat(np.repeat(piccola, 3, 0), 3, 1)
        self.assertTrue(calcoli.nitida(grande, 3))
        self.assertTrue(calcoli.nitida(piccola, 1))
        sfocata = grande.copy()
        sfocata[7, 4] = sfocata[7, 4] // 2 + 1  # one pixel blended, as smoothing does
        self.assertFalse(calcoli.nitida(sfocata, 3))
        self.assertFalse(calcoli.nitida(grande[:, :-1], 3))  # not a whole multiple


class Scorrimento(unittest.TestCase):
    def test_slide_and_match(self):
        fondo = rumore(4, 300)
        for nome, d, copri, passo, quota in [
            ("stood still", 0, 0, 0, 1.0),
            ("moved 5 left", 5, 0, 5, 1.0),
            ("moved past the wrap", 290, 0, 290, 1.0),
            ("a sprite over a fifth of it", 12, 60, 12, 0.8),
        ]:
            with self.subTest(nome):
                dopo = np.roll(fondo, -d, axis=1)
                dopo[:, :copri] = 0
                self.assertEqual(calcoli.scorrimento(fondo, dopo, 2), (passo, quota))

    def test_frames_a_second_counted_from_the_slide(self):
        striscia = rumore(3, 400)
        # A program that drops frames for a while: 60 a second but none
        # shown between 0.5 s and 1 s.
        def affamato(t):
            return int(60 * t - 30 * min(max(t - 0.5, 0), 0.5) * 2)
        for nome, fotogrammi, passo, tratto, atteso in [
            ("60 a second", lambda t: int(60 * t), 3, None, 60),
            ("50 a second", lambda t: int(50 * t), 3, None, 50),
            ("60 at a step of 1", lambda t: int(60 * t), 1, None, 60),
            ("50 a second, best 2 s", lambda t: int(50 * t), 3, 8, 50),
            ("70 a second, best 2 s", lambda t: int(70 * t), 3, 8, 70),
            ("60 with a stall", affamato, 3, None, 50),
            ("60 with a stall, best 2 s", affamato, 3, 8, 60),
        ]:
            with self.subTest(nome):
                momenti = np.arange(0, 3.01, 0.25) + caso.uniform(-0.004, 0.004, 13)
                foto = [(t, np.roll(striscia, -fotogrammi(t) * passo % 400, axis=1))
                        for t in momenti]
                fps = calcoli.fotogrammialsecondo(foto, 1, passo, tratto)
                self.assertAlmostEqual(fps, atteso, delta=0.8)

    def test_the_best_stretch_of_looks(self):
        # Frames shown between looks a quarter of a second apart, at a step
        # of 3 pixels a frame; the best 16 looks in a row (4 s).
        for nome, fotogrammi, atteso in [
            ("60 a second", [15] * 40, 60),
            ("50 a second", [12, 13] * 20, 50),
            ("70 a second", [17, 18] * 20, None),  # every first look too long
            # frames lost for a while: the stretch after them tells the rate
            ("60 with a stall", [15] * 4 + [5] * 4 + [15] * 32, 60),
            # one picture 10 frames old, the next the game's own again:
            # read from the old picture on, 4 s would show 62.5 a second
            ("60, a picture shown late", [15] * 16 + [5, 25] + [15] * 22, 60),
            # a picture a frame old and the next two a frame and half a
            # frame old: over 2 s from there, 61 a second
            ("60, pictures a frame old", [15] * 16 + [14, 16, 15.5, 15.5] + [15] * 20, 60),
            ("none read", [15, None] * 20, None),
        ]:
            with self.subTest(nome):
                slittate = [None if f is None else (0.25, 3 * f) for f in fotogrammi]
                fps, pezzo = calcoli.migliortratto(slittate, 3, 16)
                if atteso is None:
                    self.assertIsNone(fps)
                else:
                    self.assertAlmostEqual(fps, atteso, delta=0.55)
                    self.assertEqual(len(pezzo), 16)

    def test_an_unreadable_slide_gives_no_rate(self):
        foto = [(0.0, rumore(3, 400)), (0.25, rumore(3, 400))]
        self.assertIsNone(calcoli.fotogrammialsecondo(foto, 1, 3))

    def test_the_row_is_textured_opaque_backdrop(self):
        fondale = np.zeros((40, 50, 3), dtype=np.uint8)
        fondale[30:] = rumore(10, 50)
        fondale[30:, ::2] = MAGENTA  # see-through rows: the sky shows there
        fondale[34, :] = rumore(1, 50)[0]
        fondale[36, :] = 80  # opaque but one colour: every shift matches it
        self.assertEqual(calcoli.rigadiscorrimento(fondale), 34)


class Suono(unittest.TestCase):
    # A recording of samples (-1..1 floats, both channels alike) as the
    # file device writes it: unsigned 16-bit stereo.
    def registra(self, onda):
        fd, percorso = tempfile.mkstemp(suffix=".raw")
        os.close(fd)
        grezzi = np.round(onda * 32767 + 32768).astype("<u2")
        np.repeat(grezzi, 2).tofile(percorso)
        self.addCleanup(os.remove, percorso)
        return percorso

    def test_loudness_of_known_sounds(self):
        t = np.arange(44100) / 44100
        seno = 0.5 * np.sin(2 * np.pi * 440 * t)
        colpo = np.where((t >= 0.6) & (t < 0.8), seno, 0.05 * seno)
        for nome, onda, rms, picco, forte in [
            ("silence", np.zeros(44100), 0, 0, 0),
            ("a steady tone", seno, 0.3536, 0.5, 0.3536),
            ("a burst in a quiet tone", colpo, 0.1599, 0.5, 0.3536),
        ]:
            with self.subTest(nome):
                misure = calcoli.forza(calcoli.campioni(self.registra(onda)))
                for misura, attesa in zip(misure, (rms, picco, forte)):
                    self.assertAlmostEqual(misura, attesa, delta=0.002)

    def test_byte_marks_pick_the_part_between(self):
        onda = np.concatenate([np.zeros(44100), 0.5 * np.ones(44100)])
        percorso = self.registra(onda)
        mezzo = calcoli.BYTEPERSECONDO
        self.assertEqual(calcoli.forza(calcoli.campioni(percorso, 0, mezzo))[1], 0)
        self.assertAlmostEqual(calcoli.forza(calcoli.campioni(percorso, mezzo))[0], 0.5, delta=0.001)
        # marks inside a frame of samples move back to the frame's start
        self.assertEqual(calcoli.campioni(percorso, 6, 17).shape, (3, 2))

    # Silence before the first sound is the device opening, not a gap; the
    # longest gap after it is found however the stream is cut in pieces.
    def test_the_longest_silence_after_the_first_sound(self):
        secondi = lambda n: np.zeros(int(n * 44100))  # noqa: E731
        tono = lambda n: 0.3 * np.sin(np.arange(int(n * 44100)) / 7)  # noqa: E731
        sommesso = lambda n: 0.001 * np.ones(int(n * 44100))  # noqa: E731
        for nome, onda, atteso in [
            ("a gap of 1.5 s", np.concatenate([secondi(3), tono(1), secondi(1.5), tono(1)]), 1.5),
            ("two gaps, the longer last", np.concatenate(
                [tono(0.5), secondi(0.3), tono(0.5), secondi(0.7)]), 0.7),
            ("a tone too soft to hear", np.concatenate([tono(0.5), sommesso(1.2), tono(0.2)]), 1.2),
            ("no gap", tono(2), 0),
        ]:
            with self.subTest(nome):
                with open(self.registra(onda), "rb") as f:
                    dati = f.read()
                silenzio = calcoli.Silenzio()
                for da in range(0, len(dati), 9999):  # pieces ending inside a sample
                    silenzio.aggiungi(dati[da:da + 9999])
                durata, muto = silenzio.secondi()
                self.assertAlmostEqual(durata, len(onda) / 44100, delta=0.011)
                self.assertAlmostEqual(muto, atteso, delta=0.011)


class Numeri(unittest.TestCase):
    def test_percentiles_are_values_measured(self):
        for valori, p, atteso in [
            (range(1, 101), 99, 99),
            (range(1, 101), 100, 100),
            ([5, 1, 4, 2, 3], 50, 3),
            ([16.6, 16.7, 40.0], 99, 40.0),
            ([7], 99, 7),
        ]:
            with self.subTest(valori=valori, p=p):
                self.assertEqual(calcoli.percentile(list(valori), p), atteso)
        self.assertEqual(calcoli.mediana([4, 1, 3, 2]), 2.5)


class Processi(unittest.TestCase):
    def test_a_zombie_has_ended(self):
        finito = subprocess.Popen(["true"])
        os.waitid(os.P_PID, finito.pid, os.WEXITED | os.WNOWAIT)  # ended, left unreaped
        self.assertFalse(vivo(finito.pid))  # a zombie
        finito.wait()
        self.assertFalse(vivo(finito.pid))  # reaped: no process at all
        dorme = subprocess.Popen(["sleep", "30"])
        self.addCleanup(dorme.wait)
        self.addCleanup(dorme.kill)
        self.assertTrue(vivo(dorme.pid))


if __name__ == "__main__":
    unittest.main()
