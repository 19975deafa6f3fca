# SPDX-License-Identifier: MIT
# The programs the harness starts: a private HOME whose ALSA default device
# is chosen per run, the program's output kept in files, and the one test of
# whether a process still runs.
import os
import pty
import subprocess
import time

# Asks `condizione()` every `passo` seconds until it gives something true,
# for `secondi` at most; what it gave last. What a test waits for is a
# picture, a sound or a process's end, never a time that a busy machine
# stretches: the bound is only there to end a wait that never comes.
def attendi(condizione, secondi=30, passo=0.05):
    scadenza = time.monotonic() + secondi
    while not (valore := condizione()) and time.monotonic() < scadenza:
        time.sleep(passo)
    return valore


# The ALSA default device of a run: into a file as raw samples, or a card
# that is not there (a machine with no sound device).
ASOUNDRC = {
    "registra": 'pcm.!default { type file; slave.pcm "null"; file "%s"; format "raw" }\n',
    "muto": 'pcm.!default { type hw; card "nessuna" }\nctl.!default { type hw; card "nessuna" }\n',
}


# The fields of /proc/PID/stat after the program's name (which may hold
# spaces and brackets): the state first, then the parent and so on.
def statoprocesso(pid):
    with open(f"/proc/{pid}/stat") as f:
        return f.read().rsplit(")", 1)[1].split()


# True while process pid runs; a finished child waiting to be reaped (a
# zombie) has ended.
def vivo(pid):
    try:
        return statoprocesso(pid)[0] != "Z"
    except (OSError, IndexError):
        return False


# A fresh HOME in lavoro for one run, its sound going where `modo` says:
# "registra" into the file `registrazione`, "muto" nowhere at all.
def casa(lavoro, nome, modo="registra", registrazione="/dev/null"):
    cartella = os.path.join(lavoro, "casa-" + nome)
    os.makedirs(cartella, exist_ok=True)
    testo = ASOUNDRC[modo] % registrazione if modo == "registra" else ASOUNDRC[modo]
    with open(os.path.join(cartella, ".asoundrc"), "w") as f:
        f.write(testo)
    return cartella


class Gioco:
    # Starts comando in cartella with the changes to the environment in
    # `ambiente` (None removes a variable); its output goes to lavoro/nome.out
    # and .err; with `terminale` its standard error is a terminal, as when a
    # player types the command.
    def __init__(self, lavoro, nome, comando, cartella, ambiente, terminale=False):
        env = dict(os.environ)
        for k, v in ambiente.items():
            if v is None:
                env.pop(k, None)
            else:
                env[k] = v
        self.nome = nome
        self.err = os.path.join(lavoro, nome + ".err")
        self.terminale = None
        with open(os.path.join(lavoro, nome + ".out"), "w") as out, open(self.err, "w") as err:
            if terminale:
                self.terminale, err = pty.openpty()
            self.processo = subprocess.Popen(
                comando, cwd=cartella, env=env, stdin=subprocess.DEVNULL, stdout=out, stderr=err
            )
            if terminale:
                os.close(err)
        self.pid = self.processo.pid

    # What the terminal got so far, added to the .err file.
    def _leggiterminale(self):
        os.set_blocking(self.terminale, False)
        with open(self.err, "ab") as f:
            while True:
                try:
                    dati = os.read(self.terminale, 4096)
                except (BlockingIOError, OSError):
                    break
                if not dati:
                    break
                f.write(dati.replace(b"\r\n", b"\n"))

    # Waits up to `secondi` for the program to end: its exit status (128 +
    # the signal's number when a signal ended it), or None if it still runs.
    def esito(self, secondi):
        scadenza = time.monotonic() + secondi
        while vivo(self.pid) and time.monotonic() < scadenza:
            time.sleep(0.05)
        if vivo(self.pid):
            return None
        codice = self.processo.wait()
        return 128 - codice if codice < 0 else codice

    # What the program said on standard error.
    def errore(self):
        if self.terminale is not None:
            self._leggiterminale()
        with open(self.err, errors="replace") as f:
            return f.read()

    # What it said there beyond ALSA's own complaints about the device.
    def lamentele(self):
        return [r for r in self.errore().splitlines() if r and not r.startswith("ALSA lib")]

    # Stops the program if it still runs, and reaps it.
    def ferma(self):
        if vivo(self.pid):
            self.processo.kill()
        self.processo.wait()
