#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Seeds for the fuzzing targets: small files of every kind the game reads,
each a few dozen bytes to a few KB, written to DIR/bmp, DIR/wav and DIR/midi.

    tests/fuzz/semi.py DIR
"""
import os
import struct
import sys


def le(v, n):
    return (v & ((1 << 8 * n) - 1)).to_bytes(n, "little")


# Pictures: every depth Allegro reads, both headers, masks, top-down rows.
def bmp(w, h, bit, compressione=0, dopo=b"", righe=None, testata=40):
    riga = (w * bit + 31) // 32 * 4
    if righe is None:
        righe = bytes((x * 37 + y * 11) & 0xFF for y in range(abs(h)) for x in range(riga))
    if testata == 12:
        info = le(12, 4) + le(w, 2) + le(h, 2) + le(1, 2) + le(bit, 2)
    else:
        info = (le(40, 4) + le(w, 4) + le(h, 4) + le(1, 2) + le(bit, 2) + le(compressione, 4)
                + le(len(righe), 4) + bytes(16))
    inizio = 14 + len(info) + len(dopo)
    return b"BM" + le(inizio + len(righe), 4) + bytes(4) + le(inizio, 4) + info + dopo + righe


def tavolozza(n, quattro=True):
    return b"".join(bytes([i * 3 & 255, i * 5 & 255, i * 7 & 255]) + (b"\0" if quattro else b"")
                    for i in range(n))


def maschere(r, g, b):
    return le(r, 4) + le(g, 4) + le(b, 4)


def immagini():
    yield "1bit", bmp(13, 5, 1, dopo=tavolozza(2))
    yield "4bit", bmp(7, 6, 4, dopo=tavolozza(16))
    yield "8bit", bmp(9, 4, 8, dopo=tavolozza(256))
    yield "8bit-magenta", bmp(4, 4, 8, dopo=b"\xff\0\xff\0" + tavolozza(255), righe=bytes(16))
    yield "16bit", bmp(5, 3, 16)
    yield "24bit", bmp(6, 5, 24)
    yield "24bit-topdown", bmp(6, -5, 24)
    yield "32bit", bmp(3, 3, 32)
    yield "os2-24bit", bmp(5, 4, 24, testata=12)
    yield "os2-8bit", bmp(5, 4, 8, dopo=tavolozza(256, False), testata=12)
    yield "555", bmp(4, 3, 16, 3, maschere(0x7C00, 0x3E0, 0x1F))
    yield "565-topdown", bmp(4, -3, 16, 3, maschere(0xF800, 0x7E0, 0x1F))
    yield "888", bmp(4, 3, 32, 3, maschere(0xFF0000, 0xFF00, 0xFF))
    yield "rle8", bmp(4, 2, 8, 1, tavolozza(256), b"\x04\x01\x00\x00\x04\x02\x00\x01")


# Sounds: both depths and channel counts, rates from the least to the most,
# chunks around the data.
def wav(pezzi):
    return b"RIFF" + le(4 + len(pezzi), 4) + b"WAVE" + pezzi


def pezzo(nome, corpo):
    return nome + le(len(corpo), 4) + corpo


def formato(canali, frequenza, bit, resto=b""):
    return pezzo(b"fmt ", le(1, 2) + le(canali, 2) + le(frequenza, 4)
                 + le(frequenza * canali * bit // 8, 4) + le(canali * bit // 8, 2) + le(bit, 2)
                 + resto)


def onda(n):
    return bytes((i * 29) & 0xFF for i in range(n))


def suoni():
    yield "8-mono", wav(formato(1, 8000, 8) + pezzo(b"data", onda(200)))
    yield "8-stereo", wav(formato(2, 11025, 8) + pezzo(b"data", onda(200)))
    yield "16-mono", wav(formato(1, 22050, 16) + pezzo(b"data", onda(400)))
    yield "16-stereo", wav(formato(2, 44100, 16) + pezzo(b"data", onda(400)))
    yield "slowest", wav(formato(1, 1000, 8) + pezzo(b"data", onda(60)))
    yield "fastest", wav(formato(2, 192000, 16) + pezzo(b"data", onda(800)))
    yield "fmt18", wav(formato(1, 22050, 16, b"\0\0") + pezzo(b"data", onda(100)))
    yield "chunks", wav(pezzo(b"LIST", b"INFOISFT" + le(4, 4) + b"sox\0") + formato(1, 22050, 8)
                        + pezzo(b"data", onda(99)) + b"\0" + pezzo(b"data", onda(8)))


# Tunes: both types, running status, every kind of event, drums, tempo.
def midi(tracce, tipo=1, divisioni=96):
    s = b"MThd" + struct.pack(">IHHH", 6, tipo, len(tracce), divisioni)
    return s + b"".join(b"MTrk" + struct.pack(">I", len(t)) + t for t in tracce)


FINE = b"\x00\xff\x2f\x00"


def musiche():
    nota = b"\x00\x90\x3c\x64\x30\x80\x3c\x00"
    yield "one-note", midi([nota + FINE], tipo=0)
    yield "running", midi([b"\x00\x90\x3c\x64\x10\x3e\x64\x10\x3c\x00\x10\x3e\x00" + FINE])
    yield "program", midi([b"\x00\xc0\x26\x00\xb0\x07\x50\x00\xe0\x00\x50" + nota + FINE])
    yield "drums", midi([b"\x00\x99\x24\x7f\x18\x89\x24\x00\x00\x99\x2a\x50\x18\x2a\x00" + FINE])
    yield "tempo", midi([b"\x00\xff\x51\x03\x07\xa1\x20\x00\xff\x58\x04\x04\x02\x18\x08" + FINE,
                         b"\x00\xff\x03\x04lead" + nota + FINE])
    yield "sysex", midi([b"\x00\xf0\x05\x7e\x7f\x09\x01\xf7" + nota + b"\x00\xd0\x40" + FINE])
    yield "long-first-wait", midi([b"\x83\x60\x90\x40\x40\x60\x80\x40\x40" + FINE, nota + FINE])
    yield "two-tracks", midi([nota * 3 + FINE, b"\x00\xc1\x50\x00\x91\x30\x50\x60\x81\x30\x40"
                              + FINE], divisioni=480)


def main():
    cartella = sys.argv[1]
    for formato_, semi in (("bmp", immagini()), ("wav", suoni()), ("midi", musiche())):
        os.makedirs(os.path.join(cartella, formato_), exist_ok=True)
        for nome, dati in semi:
            with open(os.path.join(cartella, formato_, nome), "wb") as f:
                f.write(dati)


if __name__ == "__main__":
    main()
