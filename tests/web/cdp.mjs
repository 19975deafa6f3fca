// SPDX-License-Identifier: MIT
// Debian's Chromium, headless, driven through its DevTools protocol over a
// pipe (--remote-debugging-pipe: JSON messages ended by a NUL byte on file
// descriptors 3 and 4), so the tests need no browser download and no npm.
import {spawn} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

// The flags that work on these machines: no sandbox as root, no GPU, and no
// background networking, whose connections the closed network refuses.
const opzioni = ['--headless=new', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
                 '--disable-background-networking', '--disable-component-update', '--disable-sync',
                 '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
                 '--remote-debugging-pipe', '--window-size=1280,900', '--mute-audio'];

export class Browser {
   // A new headless browser with an empty profile of its own.
   static async avvia() {
      const profilo = fs.mkdtempSync(path.join(os.tmpdir(), 'aerolla-chromium-'));
      const b = new Browser(spawn(process.env.AEROLLA_CHROMIUM || '/usr/bin/chromium',
                                  [...opzioni, `--user-data-dir=${profilo}`, 'about:blank'],
                                  {stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe']}), profilo);
      await b.manda('Target.setDiscoverTargets', {discover: true});
      return b;
   }

   constructor(processo, profilo) {
      this.processo = processo;
      this.profilo = profilo;
      this.numero = 0;
      this.attese = new Map();
      this.ascoltatori = [];
      this.errori = '';
      processo.stderr.on('data', (d) => { this.errori = (this.errori + d).slice(-4000); });
      let resto = '';
      processo.stdio[4].on('data', (d) => {
         const parti = (resto + d.toString('utf8')).split('\0');
         resto = parti.pop();
         for (const p of parti) this.ricevi(JSON.parse(p));
      });
   }

   // A reply goes to its call; events go to the listeners.
   ricevi(m) {
      if (m.id && this.attese.has(m.id)) {
         const {risolvi, rifiuta, metodo} = this.attese.get(m.id);
         this.attese.delete(m.id);
         if (m.error) rifiuta(new Error(`${metodo}: ${m.error.message}`));
         else risolvi(m.result);
         return;
      }
      for (const a of this.ascoltatori) a(m);
   }

   // One protocol call; `sessione` addresses a page attached with `apri`.
   manda(metodo, parametri = {}, sessione) {
      const id = ++this.numero;
      const messaggio = {id, method: metodo, params: parametri};
      if (sessione) messaggio.sessionId = sessione;
      this.processo.stdio[3].write(JSON.stringify(messaggio) + '\0');
      return new Promise((risolvi, rifiuta) => this.attese.set(id, {risolvi, rifiuta, metodo}));
   }

   // A new tab at `indirizzo`, once it has loaded.
   async apri(indirizzo) {
      const {targetId} = await this.manda('Target.createTarget', {url: 'about:blank'});
      const {sessionId} = await this.manda('Target.attachToTarget', {targetId, flatten: true});
      const p = new Pagina(this, sessionId, targetId);
      await p.manda('Page.enable');
      await p.manda('Runtime.enable');
      await p.manda('Log.enable');
      await p.vai(indirizzo);
      return p;
   }

   // Closes the browser and waits for it to be gone before removing its profile.
   async chiudi() {
      const uscito = new Promise((r) => this.processo.once('exit', r));
      const attesa = (ms) => new Promise((r) => setTimeout(r, ms));
      if (this.processo.exitCode === null) {
         await Promise.race([this.manda('Browser.close'), attesa(3000)]);
         if (await Promise.race([uscito.then(() => true), attesa(5000)]) !== true) {
            this.processo.kill('SIGKILL');
            await uscito;
         }
      }
      fs.rmSync(this.profilo, {recursive: true, force: true, maxRetries: 5});
   }
}

export class Pagina {
   constructor(browser, sessione, bersaglio) {
      this.browser = browser;
      this.sessione = sessione;
      this.bersaglio = bersaglio;
      this.console = [];
      this.errori = [];  // console errors, exceptions, loads that failed
      browser.ascoltatori.push((m) => {
         if (m.sessionId !== sessione) return;
         if (m.method === 'Runtime.consoleAPICalled') {
            const riga = m.params.args.map((a) => a.value ?? a.description).join(' ');
            this.console.push(riga);
            if (m.params.type === 'error') this.errori.push(riga);
         }
         if (m.method === 'Runtime.exceptionThrown') {
            const d = m.params.exceptionDetails;
            this.console.push('exception: ' + d.text);
            this.errori.push(`exception: ${d.text} ${d.exception?.description ?? ''}`);
         }
         if (m.method === 'Log.entryAdded' && m.params.entry.level === 'error')
            this.errori.push(`${m.params.entry.text} ${m.params.entry.url ?? ''}`);
      });
   }

   // Brings this tab to the front, as a click on its tab would.
   async davanti() {
      await this.manda('Page.bringToFront');
      await this.browser.manda('Target.activateTarget', {targetId: this.bersaglio});
   }

   // Closes the tab.
   chiudi() {
      return this.browser.manda('Target.closeTarget', {targetId: this.bersaglio});
   }

   // The middle of the element with this role and accessible name, in CSS
   // pixels of the page, found as a screen reader finds it.
   async centrodi(ruolo, nome) {
      const {nodes} = await this.manda('Accessibility.queryAXTree',
                                       {backendNodeId: await this.radice(), accessibleName: nome, role: ruolo});
      const visibili = nodes.filter((n) => !n.ignored);
      if (visibili.length !== 1) throw new Error(`${visibili.length} ${ruolo}s named "${nome}"`);
      const {model} = await this.manda('DOM.getBoxModel', {backendNodeId: visibili[0].backendDOMNodeId});
      const q = model.border;
      return {x: (q[0] + q[2] + q[4] + q[6]) / 4, y: (q[1] + q[3] + q[5] + q[7]) / 4,
              larghezza: model.width, altezza: model.height};
   }

   // The document's node, for the accessibility queries.
   async radice() {
      const {root} = await this.manda('DOM.getDocument', {depth: 0});
      return root.backendNodeId;
   }

   // A click of the mouse's left button at x, y.
   async clic(x, y) {
      for (const type of ['mousePressed', 'mouseReleased'])
         await this.manda('Input.dispatchMouseEvent', {type, x, y, button: 'left', clickCount: 1});
   }

   // Fingers on the touch screen: `dita` is a list of {x, y, id}, all of
   // them down (touchStart, touchMove) or the ones lifted (touchEnd).
   tocca(tipo, dita) {
      return this.manda('Input.dispatchTouchEvent',
                        {type: tipo, touchPoints: tipo === 'touchEnd' ? [] : dita.map((d) => ({x: d.x, y: d.y, id: d.id, radiusX: 8, radiusY: 8, force: 1}))});
   }

   manda(metodo, parametri) {
      return this.browser.manda(metodo, parametri, this.sessione);
   }

   // Navigates and waits for the load event.
   async vai(indirizzo) {
      const caricata = new Promise((r) => {
         const a = (m) => {
            if (m.sessionId === this.sessione && m.method === 'Page.loadEventFired') r();
         };
         this.browser.ascoltatori.push(a);
      });
      await this.manda('Page.navigate', {url: indirizzo});
      await caricata;
   }

   // The value of a JavaScript expression in the page (promises awaited),
   // run as a player's gesture unless `gesto` is false.
   async valuta(espressione, gesto = true) {
      const r = await this.manda('Runtime.evaluate',
                                 {expression: espressione, returnByValue: true, awaitPromise: true, userGesture: gesto});
      if (r.exceptionDetails) throw new Error(`${espressione}: ${r.exceptionDetails.text} ${JSON.stringify(r.exceptionDetails.exception?.description)}`);
      return r.result.value;
   }

   // Waits until `espressione` is true in the page, or fails after `secondi`.
   async aspetta(espressione, secondi = 60, gesto = true) {
      const fine = Date.now() + secondi * 1000;
      while (!(await this.valuta(espressione, gesto))) {
         if (Date.now() > fine) throw new Error(`still false after ${secondi} s: ${espressione}`);
         await new Promise((r) => setTimeout(r, 50));
      }
   }

   // A real key event, as a player's keyboard sends it (it counts as a gesture).
   async tasto(tipo, codice) {
      const nomi = {Space: [' ', 32], Escape: ['Escape', 27], ArrowLeft: ['ArrowLeft', 37],
                    ArrowUp: ['ArrowUp', 38], ArrowRight: ['ArrowRight', 39], ArrowDown: ['ArrowDown', 40],
                    KeyP: ['p', 80], KeyM: ['m', 77], Pause: ['Pause', 19], Minus: ['-', 189],
                    Equal: ['=', 187], NumpadSubtract: ['-', 109], NumpadAdd: ['+', 107]};
      const [chiave, numero] = nomi[codice];
      const testo = tipo === 'keyDown' && chiave.length === 1 ? chiave : undefined;
      await this.manda('Input.dispatchKeyEvent', {type: tipo, code: codice, key: chiave,
                                                   windowsVirtualKeyCode: numero, text: testo});
   }

   // Pressed and held for a few frames: the game looks at its keys once a frame.
   async premi(codice) {
      await this.tasto('keyDown', codice);
      await new Promise((r) => setTimeout(r, 150));
      await this.tasto('keyUp', codice);
   }
}
