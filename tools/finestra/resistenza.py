# SPDX-License-Identifier: MIT
# Long play: the full edition in a real window for many minutes, keys pressed
# at random as a restless player presses them (title, play, game over and
# title again, many times), its sound read from a named pipe as it comes.
# It must stay alive to the end, its resident memory at the end no more than
# 1.1 times what it was after the first minute, 60 frames a second over each
# minute, the tune never silent for more than a second, and ESC must end it
# with status 0. Each minute prints a line of figures; the seed of the keys
# is printed, so that a run can be played again. A restless player that
# fires often can outlive the enemy for minutes on end: after RIPOSO seconds
# with no game over the player rests, and a ship left alone is hit on each
# of the enemy's passes, until the game is over and the title shows.
import os
import random
import threading
import time

from calcoli import Silenzio, differenza, migliortratto, rigadiscorrimento, scorrimento
from edizioni import Edizione
from processi import attendi, vivo
from scenari import aspettatitolo, avvia, esc
from schermo import Schermo, ServerX

# The keys of play and how long a player holds them, in seconds.
TASTI = ["space", "Left", "Right", "Up", "Down"]
TENUTA = (0.04, 0.8)
# A row of the backdrop every quarter of a second for the frame rate, the
# whole picture every second to tell the title.
RIGA, QUADRO = 0.25, 1.0
# Seconds of play with no game over before the player rests.
RIPOSO = 100


class Ascolto(threading.Thread):
    # Reads the recording from the named pipe `percorso` until told to stop;
    # the device may close and open it again, so it opens it again.
    def __init__(self, percorso):
        super().__init__(daemon=True)
        self.percorso = percorso
        self.silenzio = Silenzio()
        self.basta = False
        os.mkfifo(percorso)

    def run(self):
        while not self.basta:
            fd = os.open(self.percorso, os.O_RDONLY)  # waits for the writer
            while dati := os.read(fd, 65536):
                self.silenzio.aggiungi(dati)
            os.close(fd)

    # The writer is gone for good: a reader still waiting for one is let go.
    def ferma(self):
        self.basta = True
        try:
            os.close(os.open(self.percorso, os.O_WRONLY | os.O_NONBLOCK))
        except OSError:
            pass
        self.join(5)


# The keys a restless player presses, from a seeded random source.
class Giocatore:
    def __init__(self, s, seme):
        self.s = s
        self.caso = random.Random(seme)
        self.tenuti = {}  # key: when to let go
        self.prossimo = time.monotonic()
        self.riposo = False  # pressing nothing until the title shows

    # Lets go of the keys whose time is up and presses a new one when due;
    # when it next has something to do.
    def agisci(self, adesso):
        for tasto, quando in list(self.tenuti.items()):
            if quando <= adesso:
                self.s.tasto(tasto, False)
                del self.tenuti[tasto]
        if self.riposo:
            self.prossimo = adesso + 0.1
        elif adesso >= self.prossimo:
            tasto = self.caso.choice(TASTI)
            if tasto not in self.tenuti:
                self.s.tasto(tasto, True)
                self.tenuti[tasto] = adesso + self.caso.uniform(*TENUTA)
            self.prossimo = adesso + self.caso.uniform(0.02, 0.4)
        return min([self.prossimo, *self.tenuti.values()])

    # Every key let go.
    def lascia(self):
        for tasto in self.tenuti:
            self.s.tasto(tasto, False)
        self.tenuti = {}


# Resident memory of process pid, in KiB.
def residente(pid):
    with open(f"/proc/{pid}/status") as f:
        return int([r.split()[1] for r in f if r.startswith("VmRSS")][0])


class Minuti:
    # The frame rate over each minute, from the backdrop's slides between
    # looks at row `riga` that found it moving (at the title it stands still,
    # and a look across the title's coming or going, or with the ship and
    # the enemy over much of the row, matches poorly): the mean over the
    # play of the minute, and the best `TRATTO` looks in a row. A machine
    # busy with other work keeps the program from the processor for a while,
    # and the frames it loses then lower the mean; the best stretch
    # (calcoli.migliortratto) tells the rate the game keeps. A screenshot
    # shows a picture up to a frame old, so a stretch's count is a frame out
    # at either end: over 4 s that is half a frame a second, over 2 s as much
    # as the tolerance of one.
    TRATTO = 16

    def __init__(self, riga, passo):
        self.riga, self.passo = riga, passo
        self.ultima = None
        # (seconds, pixels, share matched, seconds the screenshot took) of
        # each look, None where unread
        self.slittate = []
        self.medie, self.migliori = [], []  # frames a second, per minute ended

    def guarda(self, s):
        t0 = time.monotonic()
        foto = s.foto(self.riga)
        presa = time.monotonic() - t0
        t = t0 + presa / 2
        if self.ultima is not None:
            t1, prima = self.ultima
            attesi = (t - t1) * 60 * self.passo
            d, quota = scorrimento(prima, foto, 0, int(2 * attesi) + 4 * self.passo)
            self.slittate.append((t - t1, d, quota, presa) if d > 0 and quota >= 0.6 else None)
        self.ultima = (t, foto)

    # Ends the minute: its mean and best rate (None when it saw too little
    # play), and the looks of the best stretch.
    def chiudi(self):
        lette = [x for x in self.slittate if x]
        tempo = sum(x[0] for x in lette)
        media = sum(x[1] for x in lette) / self.passo / tempo if tempo >= 5 else None
        migliore, pezzo = migliortratto(self.slittate, self.passo, self.TRATTO)
        self.medie.append(media)
        self.migliori.append(migliore)
        self.slittate = []
        return media, migliore, pezzo


# The line of the minute just ended.
def riepiloga(conta, memoria, titoli, ascolto):
    media, migliore, pezzo = conta.chiudi()
    suonati, muto = ascolto.silenzio.secondi()
    print(f"minute {len(memoria)}: {cifra(media)} fps (best 4 s {cifra(migliore)}), resident "
          f"{memoria[-1] / 1024:.1f} MiB, titles again {titoli}, sound {suonati:.0f} s, longest "
          f"silence {muto:.2f} s", flush=True)
    if migliore is not None and abs(migliore - 60) > 1:  # what the reading came from
        print("   its looks (interval s, slide px, share matched, screenshot s): " + ", ".join(
            f"{dt:.3f} {d} {q:.2f} {p:.3f}" for dt, d, q, p in pezzo), flush=True)


# Play for `minuti` minutes: the random keys, the looks at the screen, a
# line per minute; the frame rates and how many times the title came back.
def gioca(v, s, g, ed, giocatore, ascolto, minuti, memoria):
    presentazione = ed.figura("presentazione.bmp")
    conta = Minuti(rigadiscorrimento(ed.figura("fondale.bmp")), ed.passoscroll)
    inizio = time.monotonic()
    riga = quadro = minuto = inizio
    titoli, altitolo, ultimotitolo = 0, True, inizio
    while len(memoria) < minuti:
        adesso = time.monotonic()
        if not vivo(g.pid):
            v.fatale(f"the program ended after {(adesso - inizio) / 60:.1f} minutes of play",
                     g.errore().strip()[-400:])
        if adesso >= riga:
            conta.guarda(s)
            riga = max(riga + RIGA, adesso)
        if adesso >= quadro:
            ora = differenza(s.foto(), presentazione) < 100
            if ora and not altitolo:
                titoli, ultimotitolo, giocatore.riposo = titoli + 1, adesso, False
            elif adesso - ultimotitolo > RIPOSO and not giocatore.riposo:
                giocatore.riposo = True
            altitolo, quadro = ora, max(quadro + QUADRO, adesso)
        if adesso >= minuto + 60:
            minuto += 60
            memoria.append(residente(g.pid))
            riepiloga(conta, memoria, titoli, ascolto)
        prossimo = min(giocatore.agisci(adesso), riga, quadro, minuto + 60)
        time.sleep(max(0.0, prossimo - time.monotonic()))
    giocatore.lascia()
    return conta, titoli


# Out of the title, if it shows, into play: ESC ends only play. SPACE is
# held until the title goes.
def inplay(v, s, ed):
    presentazione = ed.figura("presentazione.bmp")
    altitolo = lambda: differenza(s.foto(), presentazione) < 100  # noqa: E731
    if not altitolo():
        return
    s.tasto("space", True)
    andato = attendi(lambda: not altitolo())
    s.tasto("space", False)
    if not andato:
        v.fatale("SPACE did not leave the title")


# The full edition played for `minuti` minutes.
def resistenza(v, build, minuti):
    minuti = int(minuti)
    ed = Edizione(build, "aerolla")
    seme = int(os.environ.get("SEME", time.time_ns() % 1000000))
    print(f"{minuti} minutes of {ed.nome}, keys seeded {seme} (SEME={seme} plays them again)",
          flush=True)
    ascolto = Ascolto(os.path.join(v.lavoro, "suono"))
    ascolto.start()
    with ServerX(v.lavoro) as server:
        s = Schermo(server.nome)
        g = avvia(v, server, ed, ed.nome, ascolto.percorso)
        if s.aspettafinestra(*ed.misure) is None:
            v.fatale("no window appeared")
        aspettatitolo(v, s, ed)
        memoria = []
        conta, titoli = gioca(v, s, g, ed, Giocatore(s, seme), ascolto, minuti, memoria)
        v.ok(f"alive after {minuti} minutes of play")
        inplay(v, s, ed)
        esc(v, s, ed, g)
    ascolto.ferma()
    giudica(v, g, memoria, conta, titoli, ascolto.silenzio.secondi())


# A rate, or "-" where there is none.
def cifra(fps):
    return "-" if fps is None else f"{fps:.1f}"


# The figures of the run against what a player must get.
def giudica(v, g, memoria, conta, titoli, suono):
    v.controlla(f"the title came back {titoli} times (a game over each)", titoli >= 1)
    v.controlla(f"resident memory at the end {memoria[-1] / 1024:.1f} MiB, after the first "
                f"minute {memoria[0] / 1024:.1f} MiB (at most 1.1 times)",
                memoria[-1] <= 1.1 * memoria[0])
    migliori, medie = conta.migliori, [m for m in conta.medie if m is not None]
    v.controlla(f"60 frames a second in each minute, the best 4 s of each: "
                f"{', '.join(map(cifra, migliori))} (mean over each minute's play: min "
                f"{cifra(min(medie, default=None))}, max {cifra(max(medie, default=None))})",
                all(m is not None and abs(m - 60) <= 1 for m in migliori))
    suonati, muto = suono
    v.controlla(f"the tune never silent for more than a second (longest {muto:.2f} s in "
                f"{suonati:.0f} s of sound)", suonati > 0 and muto <= 1.0)
    if g.lamentele():
        v.male("the program said on standard error: " + " / ".join(g.lamentele()))
