# SPDX-License-Identifier: MIT
# Quits looped under Wine and openbox, the three editions and the ways a
# player leaves by turns: how many runs ended by themselves, how many the
# watchdog had to end (its line on standard error), how many ended some
# other way, and how many were left running 10 s after the quit. A running
# count is printed as it goes, so a loop stopped early still reports.
import collections
import os
import time

from edizioni import nomi
from guardia import RIGA
from scenari import USCITE, unauscita
from schermo import Schermo, ServerX
from vino import edizionewindows, prefissoproprio, spegnivino

OGNI = 25  # quits between two running counts


# How one quit ended, in the count's words.
def fine(esito, finita, detto):
    if isinstance(esito, str):
        return "did not start"  # no window: esito says why
    if finita is None:
        return "left running"
    if any(RIGA.match(r) for r in detto.splitlines()):
        return "ended by the watchdog"
    return "ended by themselves" if esito == 0 else f"ended with status {esito}"


# The running count, and how long the quits that ended by themselves took
# from the quit to the end: the slowest, and how many took over 1.5 s.
def conta(inizio, n, conti, durate):
    minuti = (time.monotonic() - inizio) / 60
    dettagli = "; ".join(f"{e}: " + ", ".join(f"{k} {c}" for k, c in sorted(d.items()))
                         for e, d in sorted(conti.items()))
    lente = sum(t > 1.5 for t in durate)
    print(f"   {n} quits in {minuti:.1f} min ({n / max(minuti, 1e-9):.1f} a minute): {dettagli}; "
          f"those ending by themselves took up to {max(durate, default=0):.2f} s, {lente} over "
          "1.5 s", flush=True)


def congedi(v, build, albero, quante):
    edizioni = [edizionewindows(v, build, albero, nome) for nome in nomi(build)]
    prefisso = prefissoproprio(v)
    conti = collections.defaultdict(collections.Counter)
    durate = []
    inizio = time.monotonic()
    try:
        with ServerX(v.lavoro) as server:
            s = Schermo(server.nome)
            for n in range(int(quante)):
                ed = edizioni[n % len(edizioni)]
                modo = USCITE[(n // len(edizioni)) % len(USCITE)]
                if modo == USCITE[1] and not ed.partita:
                    modo = USCITE[2]
                esito, _, _, finita = unauscita(v, server, s, ed, n, modo, ("wine",), 0.5, 3.0)
                g = v.giochi.pop()
                detto = g.errore()
                come = fine(esito, finita, detto)
                conti[ed.nome][come] += 1
                if come == "ended by themselves":  # the others' output stays, to be read
                    durate.append(finita)
                    for file in (g.err, g.err[:-4] + ".out"):
                        os.remove(file)
                else:
                    ultima = (detto.strip().splitlines() or [""])[-1][:300]
                    print(f"   quit {n + 1}, {ed.nome}, {modo}: {come} ({g.err}: {ultima})",
                          flush=True)
                if (n + 1) % OGNI == 0:
                    conta(inizio, n + 1, conti, durate)
            s.chiudiconnessione()
    finally:
        conta(inizio, sum(sum(d.values()) for d in conti.values()), conti, durate)
        spegnivino(prefisso)
    rimasti = sum(d["left running"] for d in conti.values())
    v.controlla(f"no run left running 10 s after its quit ({rimasti})", rimasti == 0)
