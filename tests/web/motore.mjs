// SPDX-License-Identifier: MIT
// The browser a test drives, one of three engines from Debian's packages
// (AEROLLA_BROWSER: chromium, the default, firefox or webkit): Chromium
// headless through puppeteer-core over its DevTools protocol, Firefox ESR
// headless through puppeteer-core over WebDriver BiDi, WebKitGTK's
// MiniBrowser on a private Xvfb through WebKitWebDriver and
// selenium-webdriver. Neither library downloads a browser. Firefox and
// WebKit play sound only through a sound server: a private PulseAudio with
// a null sink is started beside them. Every engine answers the same calls
// (Pagina below); `puo` says what an engine cannot emulate, for the tests to
// leave out there.
import {spawn} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';
import {Builder, Key} from 'selenium-webdriver';

export const motore = process.env.AEROLLA_BROWSER || 'chromium';
const dormi = (ms) => new Promise((r) => setTimeout(r, ms));

// What each engine can do besides keys, clicks and scripts: touch screens
// and a phone's size, the focus taken away, the web app's manifest and
// installability, scripts run without a player's gesture, a page hidden by
// another tab in front (WebKit's driver switches the tab it talks to, not
// the one shown).
const capacita = {
   chromium: {tocco: true, fuoco: true, manifesto: true, senzagesto: true, nascosta: true},
   firefox: {tocco: false, fuoco: false, manifesto: false, senzagesto: false, nascosta: true},
   webkit: {tocco: false, fuoco: false, manifesto: false, senzagesto: true, nascosta: false},
};
export const puo = capacita[motore];

// The flags that work on these machines: no sandbox as root, no GPU, and no
// background networking, whose connections the closed network refuses.
const opzionichromium = ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
                         '--disable-background-networking', '--disable-component-update', '--disable-sync',
                         '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
                         '--window-size=1280,900', '--mute-audio'];

// A process of ours, stopped with the browser, or as the test ends however it ends.
const figli = new Set();
process.on('exit', () => figli.forEach((p) => p.kill('SIGKILL')));
function avviaprocesso(comando, argomenti, ambiente) {
   const p = spawn(comando, argomenti, {stdio: ['ignore', 'ignore', 'pipe', 'pipe'], env: {...process.env, ...ambiente}});
   figli.add(p);
   p.once('exit', () => figli.delete(p));
   p.errori = '';
   p.stderr.on('data', (d) => { p.errori = (p.errori + d).slice(-4000); });
   return p;
}

async function fermaprocesso(p) {
   if (p.exitCode !== null || p.signalCode !== null) return;
   const uscito = new Promise((r) => p.once('exit', r));
   p.kill('SIGTERM');
   if (await Promise.race([uscito.then(() => true), dormi(5000)]) !== true) {
      p.kill('SIGKILL');
      await uscito;
    }
}

// Waits until `pronto()` is true, for up to 10 s.
async function finche(pronto, cosa) {
   for (let i = 0; i < 200; i++, await dormi(50)) if (await pronto()) return;
   throw new Error(`${cosa} did not start`);
}

// A private PulseAudio playing into a null sink: its socket, for the browser.
async function suonodiprova(cartella) {
   const presa = path.join(cartella, 'suono.sock');  // beside the pulse/ it keeps its pid in
   const p = avviaprocesso('pulseaudio', ['-n', '--daemonize=no', '--exit-idle-time=-1', '--disable-shm=yes',
                                          '-L', 'module-null-sink sink_name=nulla',
                                          '-L', `module-native-protocol-unix socket=${presa} auth-anonymous=1`],
                           {HOME: cartella, XDG_RUNTIME_DIR: cartella});
   await finche(() => fs.statSync(presa, {throwIfNoEntry: false})?.isSocket() || p.exitCode !== null, 'PulseAudio');
   if (p.exitCode !== null) throw new Error(`PulseAudio: ${p.errori}`);
   return {processo: p, ambiente: {PULSE_SERVER: `unix:${presa}`}};
}

// A private X server for WebKit's window: its display, told on a pipe.
async function schermodiprova() {
   const p = avviaprocesso('Xvfb', ['-displayfd', '3', '-screen', '0', '1280x900x24', '-nolisten', 'tcp'], {});
   const numero = await new Promise((r, e) => {
      let letto = '';
      p.stdio[3].on('data', (d) => { letto += d; if (letto.includes('\n')) r(letto.trim()); });
      p.once('exit', () => e(new Error(`Xvfb: ${p.errori}`)));
   });
   return {processo: p, ambiente: {DISPLAY: `:${numero}`}};
}

const liberaporta = () => new Promise((r) => {
   import('node:net').then(({createServer}) => {
      const s = createServer().listen(0, '127.0.0.1', () => { const {port} = s.address(); s.close(() => r(port)); });
   });
});

export class Browser {
   // A new browser of the chosen engine, with an empty profile of its own.
   static async avvia() {
      const b = new Browser(fs.mkdtempSync(path.join(os.tmpdir(), `aerolla-${motore}-`)));
      try {
         await b[motore]();
      } catch (e) {
         await b.chiudi();
         throw e;
      }
      return b;
   }

   constructor(cartella) {
      this.cartella = cartella;
      this.processi = [];
      this.pagine = [];  // every page opened, for their errors
   }

   async chromium() {
      this.pp = await puppeteer.launch({executablePath: process.env.AEROLLA_CHROMIUM || '/usr/bin/chromium',
                                        headless: true, pipe: true, args: opzionichromium, defaultViewport: null,
                                        userDataDir: path.join(this.cartella, 'profilo')});
   }

   async firefox() {
      const suono = await suonodiprova(this.cartella);
      this.processi.push(suono.processo);
      this.pp = await puppeteer.launch({browser: 'firefox', executablePath: process.env.AEROLLA_FIREFOX || '/usr/bin/firefox-esr',
                                        headless: true, defaultViewport: {width: 1280, height: 900},
                                        userDataDir: path.join(this.cartella, 'profilo'),
                                        env: {...process.env, ...suono.ambiente, MOZ_HEADLESS_WIDTH: '1280', MOZ_HEADLESS_HEIGHT: '900'}});
   }

   async webkit() {
      const suono = await suonodiprova(this.cartella), schermo = await schermodiprova();
      this.processi.push(suono.processo, schermo.processo);
      const porta = await liberaporta();
      const driver = avviaprocesso('WebKitWebDriver', [`--port=${porta}`],
                                   {...suono.ambiente, ...schermo.ambiente, HOME: this.cartella,
                                    XDG_CACHE_HOME: path.join(this.cartella, 'cache'), XDG_DATA_HOME: path.join(this.cartella, 'dati')});
      this.processi.unshift(driver);
      const indirizzo = `http://127.0.0.1:${porta}`;
      await finche(() => fetch(`${indirizzo}/status`).then((r) => r.ok, () => false), 'WebKitWebDriver');
      const minibrowser = process.env.AEROLLA_MINIBROWSER || '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
      this.wd = await new Builder().usingServer(indirizzo).withCapabilities({
         browserName: 'MiniBrowser',
         'webkitgtk:browserOptions': {binary: minibrowser, args: ['--automation']},
      }).build();
      await this.wd.manage().setTimeouts({script: 120000});
      await this.wd.manage().window().setRect({x: 0, y: 0, width: 1280, height: 900});
      this.schede = [];
   }

   // A new page (a tab) at `indirizzo`, once it has loaded; `telefono` first
   // makes it a phone held sideways (`puo.tocco` only).
   async apri(indirizzo, telefono = false) {
      let p;
      if (this.wd) {
         // A tab WebDriver opens stays hidden behind the first: the last
         // page closed is kept, blank, for the next.
         p = this.schede.find((s) => s.libera);
         if (p) p.libera = false;
         else {
            if (this.schede.length) await this.wd.switchTo().newWindow('tab');
            p = new PaginaWebKit(this, await this.wd.getWindowHandle());
            this.schede.push(p);
         }
      } else {
         p = new PaginaPuppeteer(this, await this.pp.newPage());
         await p.prepara();
      }
      this.pagine.push(p);
      if (telefono) await p.telefono(true);
      await p.vai(indirizzo);
      return p;
   }

   // Closes the browser and what it needed, then removes its profile.
   async chiudi() {
      const attesa = (ms) => dormi(ms).then(() => { throw new Error('the browser did not close'); });
      try {
         if (this.pp) await Promise.race([this.pp.close(), attesa(10000)]);
         if (this.wd) await Promise.race([this.wd.quit(), attesa(10000)]);
      } catch (e) {
         if (this.pp) this.pp.process()?.kill('SIGKILL');
      }
      for (const p of this.processi) await fermaprocesso(p);
      fs.rmSync(this.cartella, {recursive: true, force: true, maxRetries: 5});
   }
}

// What every engine's page does: waits, and a key pressed for a few frames.
class Pagina {
   constructor(browser) {
      this.browser = browser;
      this.console = [];
      this.errori = [];  // console errors, exceptions, loads that failed
   }

   // Waits until `espressione` is true in the page, or fails after `secondi`.
   async aspetta(espressione, secondi = 60, gesto = true) {
      const fine = Date.now() + secondi * 1000;
      while (!(await this.valuta(espressione, gesto))) {
         if (Date.now() > fine) throw new Error(`still false after ${secondi} s: ${espressione}`);
         await dormi(50);
      }
   }

   // Pressed and held for a few frames: the game looks at its keys once a frame.
   async premi(codice) {
      await this.tasto('keyDown', codice);
      await dormi(150);
      await this.tasto('keyUp', codice);
   }
}

// Keys by KeyboardEvent.code, as puppeteer names them and as WebDriver's
// key values are.
const chiavi = {Space: Key.SPACE, Escape: Key.ESCAPE, ArrowLeft: Key.ARROW_LEFT, ArrowUp: Key.ARROW_UP,
                ArrowRight: Key.ARROW_RIGHT, ArrowDown: Key.ARROW_DOWN, KeyP: 'p', KeyM: 'm', Pause: Key.PAUSE,
                Minus: '-', Equal: '=', NumpadSubtract: Key.SUBTRACT, NumpadAdd: Key.ADD, MetaLeft: Key.META,
                ControlLeft: Key.CONTROL};

// Chromium and Firefox through puppeteer-core.
class PaginaPuppeteer extends Pagina {
   constructor(browser, pagina) {
      super(browser);
      this.p = pagina;
      this.dita = new Map();
   }

   async prepara() {
      const p = this.p;
      p.on('console', (m) => {
         this.console.push(m.text());
         if (m.type() === 'error') this.errori.push(m.text());
      });
      p.on('pageerror', (e) => this.errori.push(`exception: ${e.message ?? e}`));
      // A load the page left (navigating away) was cut short, not failed.
      p.on('requestfailed', (r) => !/ABORTED/.test(r.failure()?.errorText) &&
                                    this.errori.push(`${r.failure()?.errorText} ${r.url()}`));
      p.on('response', (r) => r.status() >= 400 && this.errori.push(`${r.status()} ${r.url()}`));
      if (motore === 'chromium') this.cdp = await p.createCDPSession();
   }

   // A DevTools protocol call (Chromium only).
   manda(metodo, parametri) {
      return this.cdp.send(metodo, parametri);
   }

   // Navigates and waits for the load event.
   vai(indirizzo) {
      return this.p.goto(indirizzo, {waitUntil: 'load', timeout: 120000});
   }

   // The value of a JavaScript expression in the page (promises awaited),
   // run as a player's gesture unless `gesto` is false (Chromium: the
   // others run it as one either way, `puo.senzagesto`).
   async valuta(espressione, gesto = true) {
      if (!this.cdp) return this.p.evaluate(espressione);
      const r = await this.manda('Runtime.evaluate',
                                 {expression: espressione, returnByValue: true, awaitPromise: true, userGesture: gesto});
      if (r.exceptionDetails) throw new Error(`${espressione}: ${r.exceptionDetails.text} ${JSON.stringify(r.exceptionDetails.exception?.description)}`);
      return r.result.value;
   }

   // A real key event, as a player's keyboard sends it (it counts as a gesture).
   tasto(tipo, codice) {
      const k = codice === 'Space' && motore === 'firefox' ? ' ' : codice;  // BiDi has no name for it
      return tipo === 'keyDown' ? this.p.keyboard.down(k) : this.p.keyboard.up(k);
   }

   // A click of the mouse's left button at x, y.
   clic(x, y) {
      return this.p.mouse.click(x, y);
   }

   // Fingers on the touch screen: `dita` is a list of {x, y, id}, all of
   // them down (touchStart, touchMove) or the ones lifted (touchEnd).
   tocca(tipo, dita) {
      return this.manda('Input.dispatchTouchEvent',
                        {type: tipo, touchPoints: tipo === 'touchEnd' ? [] : dita.map((d) => ({x: d.x, y: d.y, id: d.id, radiusX: 8, radiusY: 8, force: 1}))});
   }

   // A phone, held one way or the other: 844×390 CSS pixels of three device
   // pixels each, touch and no keyboard (Chromium).
   async telefono(largo) {
      await this.manda('Emulation.setDeviceMetricsOverride', {
         width: largo ? 844 : 390, height: largo ? 390 : 844, deviceScaleFactor: 3, mobile: true,
         screenOrientation: largo ? {type: 'landscapePrimary', angle: 90} : {type: 'portraitPrimary', angle: 0}});
      await this.manda('Emulation.setTouchEmulationEnabled', {enabled: true, maxTouchPoints: 5});
   }

   // The middle of the element with this role and accessible name, in CSS
   // pixels of the page, found as a screen reader finds it.
   async centrodi(ruolo, nome) {
      const trovati = await this.p.$$(`::-p-aria([name="${nome}"][role="${ruolo}"])`);
      const riquadri = (await Promise.all(trovati.map((e) => e.boundingBox()))).filter((r) => r && r.width > 0);
      if (riquadri.length !== 1) throw new Error(`${riquadri.length} ${ruolo}s named "${nome}"`);
      const r = riquadri[0];
      return {x: r.x + r.width / 2, y: r.y + r.height / 2, larghezza: r.width, altezza: r.height};
   }

   // The page as the screen shows it, a PNG.
   async foto() {
      return Buffer.from(await this.p.screenshot({type: 'png'}));
   }

   // Brings this tab to the front, as a click on its tab would.
   davanti() {
      return this.p.bringToFront();
   }

   // Another window in front, as far as headless Chromium goes: its windows
   // all keep the focus whichever is in front, so the focus is taken over
   // (emulated) while `lasciato` is true (Chromium only).
   fuoco(lasciato) {
      return this.manda('Emulation.setFocusEmulationEnabled', {enabled: lasciato});
   }

   // Reloads, waiting for the load (a page that reloads itself: `ricarica`
   // is what makes it).
   async ricaricata(ricarica) {
      await Promise.all([this.p.waitForNavigation({waitUntil: 'load', timeout: 30000}), ricarica()]);
   }

   chiudi() {
      return this.p.close();
   }
}

// WebKit through WebDriver: each page is a tab of the one session.
class PaginaWebKit extends Pagina {
   constructor(browser, scheda) {
      super(browser);
      this.scheda = scheda;
      this.wd = browser.wd;
   }

   async qui() {
      if (this.browser.attuale !== this.scheda) {
         await this.wd.switchTo().window(this.scheda);
         this.browser.attuale = this.scheda;
      }
   }

   // Navigates and waits for the load; the page's errors from then on are
   // heard by a listener of ours (WebDriver brings no console).
   async vai(indirizzo) {
      await this.qui();
      await this.wd.get(indirizzo);
      await this.sentinella();
   }

   async sentinella() {
      await this.wd.executeScript(`if (!window.aerollaerrori) {
         window.aerollaerrori = [];
         window.addEventListener('error', (e) => aerollaerrori.push('exception: ' + e.message), true);
         window.addEventListener('unhandledrejection', (e) => aerollaerrori.push('exception: ' + e.reason));
         const errore = console.error.bind(console);
         console.error = (...a) => { aerollaerrori.push(a.join(' ')); errore(...a); };
      }`);
   }

   // The value of a JavaScript expression in the page (promises awaited);
   // WebDriver's scripts are never a gesture.
   async valuta(espressione) {
      await this.qui();
      const r = await this.wd.executeAsyncScript(`const fatto = arguments[arguments.length - 1];
         const errori = () => (window.aerollaerrori || []).splice(0);
         Promise.resolve().then(() => (0, eval)(arguments[0])).then(
            (valore) => fatto({valore: valore === undefined ? null : valore, errori: errori()}),
            (e) => fatto({guasto: String(e && e.stack || e), errori: errori()}));`, espressione);
      this.errori.push(...r.errori);
      if (r.guasto) throw new Error(`${espressione}: ${r.guasto}`);
      return r.valore;
   }

   // WebKitWebDriver carries out an interaction after it has answered, and
   // refuses the next one until it is done ("A previous interaction is still
   // underway"): the next is sent once the driver is free, for 2 s at most.
   async interagisci(azioni) {
      await this.qui();
      for (let volta = 0;; volta++) {
         try {
            return await azioni(this.wd.actions()).perform();
         } catch (e) {
            if (volta >= 100 || !/previous interaction is still underway/.test(String(e))) throw e;
            await new Promise((r) => setTimeout(r, 20));
         }
      }
   }

   async tasto(tipo, codice) {
      await this.interagisci((a) => (tipo === 'keyDown' ? a.keyDown(chiavi[codice]) : a.keyUp(chiavi[codice])));
   }

   async clic(x, y) {
      await this.interagisci((a) => a.move({x: Math.round(x), y: Math.round(y), origin: 'viewport'}).press().release());
   }

   // The middle of the element with this role and accessible name, as
   // WebKit computes them for a screen reader.
   async centrodi(ruolo, nome) {
      await this.qui();
      const trovati = [];
      for (const e of await this.wd.findElements({css: 'button, [role], a, input'})) {
         if (!(await e.isDisplayed()) || (await e.getAriaRole()) !== ruolo || (await e.getAccessibleName()) !== nome) continue;
         trovati.push(await e.getRect());
      }
      if (trovati.length !== 1) throw new Error(`${trovati.length} ${ruolo}s named "${nome}"`);
      const r = trovati[0];
      return {x: r.x + r.width / 2, y: r.y + r.height / 2, larghezza: r.width, altezza: r.height};
   }

   async foto() {
      await this.qui();
      return Buffer.from(await this.wd.takeScreenshot(), 'base64');
   }

   async davanti() {
      await this.qui();
   }

   async ricaricata(ricarica) {
      await this.qui();
      await this.valuta(`window.aerollavecchia = true`);
      await ricarica();
      await this.aspetta(`!window.aerollavecchia && document.readyState === 'complete'`, 30);
      await this.sentinella();
   }

   // Closes the tab; the last one is left blank instead, which would end the session.
   async chiudi() {
      await this.qui();
      if (this.browser.schede.length === 1) {
         this.libera = true;
         this.errori = [];
         return this.wd.get('about:blank');
      }
      await this.wd.close();
      const schede = this.browser.schede;
      schede.splice(schede.indexOf(this), 1);
      this.browser.attuale = null;
      if (schede.length) await schede[schede.length - 1].qui();
   }
}
