#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# Everything the documents name exists: the files and folders of the tree
# they name in backticks, links and command lines; the scripts and tools they
# tell you to run; the presets of the cmake and ctest commands they give; the
# tests and labels those commands pick, and the tests they name by name.
# And what they say of the unit tests' programs: none needs X11 or ALSA of
# its own (readelf -d).
# What the documents name that is not of the tree (build/ outputs, installed
# paths, addresses) is told by its shape and left alone. Every other file of
# ours (scripts, CMake, tests, debian/) names only scripts and tools that are
# there: a renamed one is found wherever it is still called. And game/ is as
# the documents say: no platform header, no #ifdef.
#   documenti.py SOURCE_TREE BUILD_TREE
import fnmatch
import glob
import json
import os
import re
import subprocess
import sys

ESTENSIONI = (".cpp", ".h", ".cmake", ".py", ".mjs", ".js", ".sh", ".md", ".patch", ".in",
              ".json", ".abc", ".svg", ".nsi", ".rc", ".html", ".css", ".png", ".dict")
PROGRAMMI_DI_PROVA = ("aerolla-tests", "aerolla-pad-tests")


def documenti(radice):
    nomi = ["README.md", "CONTRIBUTING.md"]
    nomi += sorted("docs/" + n for n in os.listdir(os.path.join(radice, "docs")) if n.endswith(".md"))
    for cartella, sotto, file in os.walk(radice):
        sotto[:] = [s for s in sotto if s not in (".git", "build", "node_modules")]
        if "README.md" in file and cartella != radice:
            nomi.append(os.path.relpath(os.path.join(cartella, "README.md"), radice))
    return nomi


# The scripts and tools a file of ours names, from the tree's top or its own
# folder: not the programs a build makes (tools/aerolla-...), nor paths in
# another folder (build/linux/tools/...).
STRUMENTO = re.compile(r"(?<![\w./}%-])(?:scripts|tools)/(?!aerolla-)[\w.-]*\w")


def strumenti_nominati(radice):
    elenco = subprocess.run(["git", "-C", radice, "ls-files", "-z", "--", ".", ":!third_party"],
                            capture_output=True, text=True).stdout.split("\0")
    for nome in filter(None, elenco):
        try:
            with open(os.path.join(radice, nome), encoding="utf-8") as f:
                testo = f.read()
        except (UnicodeDecodeError, FileNotFoundError):
            continue
        for m in STRUMENTO.finditer(testo):
            if not any(os.path.exists(os.path.join(radice, base, m.group(0)))
                       for base in ("", os.path.dirname(nome))):
                yield nome, testo.count("\n", 0, m.start()) + 1, m.group(0)


# What the documents say of game/: it includes nothing of a platform (only
# the C++ library's headers, named without an extension, Allegro's, and the
# two POSIX headers of getcwd and stat, which glibc, MinGW-w64 and
# emscripten all give: std::filesystem would make each Windows program
# 0.8 MB larger) and has no #ifdef.
POSIX_DEL_GIOCO = {"unistd.h", "sys/stat.h"}
def piattaforma_nel_gioco(radice):
    cartella = os.path.join(radice, "game")
    for nome in sorted(os.listdir(cartella)):
        if not nome.endswith((".cpp", ".h")):
            continue
        with open(os.path.join(cartella, nome)) as f:
            for n, riga in enumerate(f, 1):
                m = re.match(r"\s*#\s*include\s*<([^>]+)>", riga)
                if (m and "." in m.group(1) and m.group(1) not in POSIX_DEL_GIOCO | {"allegro.h"}) or re.match(r"\s*#\s*if", riga):
                    yield f"game/{nome}", n, riga.strip()


def elenco_file(radice):
    trovati = set()
    for cartella, sotto, file in os.walk(radice):
        sotto[:] = [s for s in sotto if s not in (".git", "build", "node_modules")]
        trovati.update(file)
    return trovati


def prove_e_etichette(build):
    uscita = subprocess.run(["ctest", "--test-dir", build, "--show-only=json-v1"],
                            check=True, capture_output=True, text=True).stdout
    prove, etichette, unita = set(), set(), set()
    for prova in json.loads(uscita)["tests"]:
        prove.add(prova["name"])
        for proprieta in prova.get("properties", []):
            if proprieta["name"] == "LABELS":
                etichette.update(proprieta["value"])
                if "unit" in proprieta["value"]:
                    unita.add(prova["command"][0])
    return prove, etichette, unita


# The libraries of a desktop that a unit test's program needs of its own.
def del_desktop(programma):
    with open(programma, "rb") as f:
        if f.read(4) != b"\x7fELF":
            return []
    dinamica = subprocess.run(["readelf", "-d", programma], check=True, capture_output=True,
                              text=True).stdout
    return re.findall(r"NEEDED.*\[(lib(?:X11|asound)[^\]]*)\]", dinamica)


def preimpostazioni(radice):
    with open(os.path.join(radice, "CMakePresets.json")) as f:
        dati = json.load(f)
    return {tipo: {p["name"] for p in dati.get(tipo + "Presets", []) if not p.get("hidden")}
            for tipo in ("configure", "build", "test")}


# <name>, EDITION or NN stand for any one name (README.md is a name).
def segnaposti(testo):
    return re.sub(r"<[^>]*>|\b[A-Z]{2,}\b(?!\.\w{1,4}$)", "*", testo)


def ancore(testo):
    return {re.sub(r"[^\w\- ]", "", t.strip().lower()).replace(" ", "-")
            for t in re.findall(r"^#+ (.*)$", testo, re.M)}


class Controllo:
    def __init__(self, radice, build):
        self.radice = radice
        self.cime = set(os.listdir(radice)) - {".git", "build"}
        self.file = elenco_file(radice)
        self.prove, self.etichette, self.unita = prove_e_etichette(build)
        self.preset = preimpostazioni(radice)
        self.radici_prove = {p.split(".")[0] for p in self.prove if "." in p}
        self.errori = []

    def sbaglio(self, doc, riga, cosa):
        self.errori.append(f"{doc}:{riga}: {cosa}")

    # A path of the tree, from the document's own folder or the top.
    def esiste(self, doc, percorso):
        modello = segnaposti(percorso.rstrip("/"))
        for base in (os.path.dirname(doc), ""):
            candidato = os.path.normpath(os.path.join(self.radice, base, modello))
            if glob.glob(candidato):
                return True
        return False

    def parola(self, doc, riga, parola, in_codice):
        parola = parola.strip("'\",;:()")
        if not parola or "://" in parola or parola.startswith(("/", "~", "$", "-")) or "=" in parola:
            return
        if parola.startswith("build/") or (in_codice and parola.startswith(("../", "./"))):
            return
        prima = parola.split("/")[0]
        if "/" in parola and (prima in self.cime or prima in ("..", ".")):
            if not self.esiste(doc, parola):
                self.sbaglio(doc, riga, f"no such path: {parola}")
        elif "/" not in parola and parola.endswith(ESTENSIONI) and not re.fullmatch(r"\.\w+", parola):
            if not any(fnmatch.fnmatch(f, segnaposti(parola)) for f in self.file):
                self.sbaglio(doc, riga, f"no file of that name in the tree: {parola}")
        elif "/" in parola and os.path.exists(os.path.join(self.radice, os.path.dirname(doc), prima)):
            if not self.esiste(doc, parola):  # a path from the document's own folder
                self.sbaglio(doc, riga, f"no such path: {parola}")

    # A test named alone: a known test, or a pattern of them (EDITION, *).
    def nome_di_prova(self, doc, riga, testo):
        if not re.fullmatch(r"[\w\-]+(\.[\w\-*]+)+", testo) or testo.endswith(ESTENSIONI):
            return
        if testo.split(".")[0] not in self.radici_prove:
            return
        modello = segnaposti(testo)
        if not any(fnmatch.fnmatchcase(p, modello) for p in self.prove):
            self.sbaglio(doc, riga, f"no such test: {testo}")

    def comando(self, doc, riga, testo):
        parole = testo.split()
        if not parole:
            return
        primo = parole[0]
        if primo.startswith(("scripts/", "tools/")) and not primo.endswith(ESTENSIONI):
            percorso = os.path.join(self.radice, primo)
            if os.path.isfile(percorso) and not os.access(percorso, os.X_OK):
                self.sbaglio(doc, riga, f"not executable: {primo}")
        if primo in ("cmake", "ctest") and "--preset" in parole[:-1]:
            nome = parole[parole.index("--preset") + 1]
            tipo = "test" if primo == "ctest" else "build" if "--build" in parole else "configure"
            if nome not in self.preset[tipo]:
                self.sbaglio(doc, riga, f"no {tipo} preset {nome}")
        if primo == "ctest" or primo.endswith(PROGRAMMI_DI_PROVA):
            self.scelte(doc, riga, parole)

    def scelte(self, doc, riga, parole):
        for i, p in enumerate(parole[:-1]):
            valore = parole[i + 1].strip("'\"")
            if p == "-R" and not any(re.search(valore.replace("\\|", "|"), t) for t in self.prove):
                self.sbaglio(doc, riga, f"-R {valore} picks no test")
            if p == "-L" and not any(re.search(valore, e) for e in self.etichette):
                self.sbaglio(doc, riga, f"-L {valore} picks no label")
        for p in parole:
            if p.startswith("--gtest_filter="):
                modello = p.split("=", 1)[1].strip("'\"")
                if not any(fnmatch.fnmatchcase(t, modello) for t in self.prove):
                    self.sbaglio(doc, riga, f"{p} picks no test")

    def documento(self, doc):
        with open(os.path.join(self.radice, doc)) as f:
            righe = f.read().splitlines()
        # Code is fenced, or indented after a blank line (an indented line
        # right after prose goes on a list item).
        prosa, in_blocco, rientrato, prima = [], False, False, ""
        for n, linea in enumerate(righe, 1):
            rientrato = linea.startswith("    ") and (rientrato or not prima.strip())
            prima = linea
            if linea.startswith("```"):
                in_blocco = not in_blocco
                prosa.append("")
            elif in_blocco or rientrato:
                self.codice(doc, n, linea if in_blocco else linea.split(" # ")[0])
                prosa.append("")
            else:
                prosa.append(linea)
        # Spans and links may run over a line's end: the prose is read whole.
        testo = "\n".join(prosa)
        riga = lambda m: testo.count("\n", 0, m.start()) + 1
        for m in re.finditer(r"\]\(([^)\s]+)\)", testo):
            self.collegamento(doc, riga(m), m.group(1))
        for m in re.finditer(r"`([^`]+)`", testo):
            pezzo = " ".join(m.group(1).split())
            if "&&" in pezzo or pezzo.startswith("cd "):
                self.codice(doc, riga(m), pezzo)
                continue
            self.comando(doc, riga(m), pezzo)
            self.nome_di_prova(doc, riga(m), pezzo)
            for parola in pezzo.split():
                self.parola(doc, riga(m), parola, False)
        for m in re.finditer(r"`([\w\-]+)`\s+(test |build |configure )?preset\b", testo):
            if m.group(1) not in set().union(*self.preset.values()):
                self.sbaglio(doc, riga(m), f"no preset {m.group(1)}")

    # A command line: each command of it, and each word that names a path.
    def codice(self, doc, riga, linea):
        for pezzo in re.split(r"&&|\||;", linea):
            self.comando(doc, riga, pezzo.strip())
            for parola in pezzo.split():
                self.parola(doc, riga, parola, True)

    def collegamento(self, doc, riga, bersaglio):
        if "://" in bersaglio or bersaglio.startswith("mailto:"):
            return
        percorso, _, ancora = bersaglio.partition("#")
        pieno = os.path.normpath(os.path.join(self.radice, os.path.dirname(doc), percorso or doc))
        if not os.path.exists(pieno):
            self.sbaglio(doc, riga, f"link to nothing: {bersaglio}")
        elif ancora and pieno.endswith(".md"):
            with open(pieno) as f:
                if ancora not in ancore(f.read()):
                    self.sbaglio(doc, riga, f"no heading #{ancora} in {percorso or doc}")


# The keys the README's table gives the desktop (its rows of the page's own
# buttons aside), each named in the Windows player's README: P or Pause, M,
# minus and plus as much as the arrows.
def tastiwindows(radice):
    with open(os.path.join(radice, "README.md")) as f:
        tabella = f.read().split("## Keys", 1)[1].split("\n\n", 2)[1]
    with open(os.path.join(radice, "piattaforma/windows/pacchetto/LEGGIMI.txt")) as f:
        leggimi = f.read()
    mancanti = []
    for riga in tabella.splitlines()[2:]:
        tasti = re.sub(r"\(.*?\)", "", riga.split("|")[1]).strip()
        if tasti.startswith("the page's"):
            continue
        for tasto in re.split(r" or |, ", tasti):
            if not re.search(rf"(?<![\w-]){re.escape(tasto)}(?![\w-])", leggimi):
                mancanti.append(f"LEGGIMI.txt: names no {tasto} (README.md's keys)")
    return mancanti


def main(argomenti):
    if len(argomenti) != 2:
        print("usage: documenti.py SOURCE_TREE BUILD_TREE", file=sys.stderr)
        return 2
    controllo = Controllo(*argomenti)
    nomi = documenti(controllo.radice)
    for doc in nomi:
        controllo.documento(doc)
    for programma in sorted(controllo.unita):
        for libreria in del_desktop(programma):
            controllo.errori.append(f"docs/building.md: the unit test {programma} needs {libreria}")
    controllo.errori += tastiwindows(controllo.radice)
    for nome, riga, testo in piattaforma_nel_gioco(controllo.radice):
        controllo.sbaglio(nome, riga, f"the game's sources take nothing of a platform: {testo}")
    for nome, riga, percorso in strumenti_nominati(controllo.radice):
        if nome not in nomi:
            controllo.sbaglio(nome, riga, f"no such script or tool: {percorso}")
    for errore in controllo.errori:
        print(errore)
    if controllo.errori:
        print(f"{len(controllo.errori)} names in the documents point at nothing")
        return 1
    print(f"{len(nomi)} documents, every path, command, test and preset they name exists")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
