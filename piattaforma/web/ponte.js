// SPDX-License-Identifier: MIT
// What the browser room's C++ asks of the page (web.cpp and the drivers in
// piloti/), linked into every program with emscripten's --js-library. The
// page's own scripts (pagina/) see the program through its Module: what
// this sets there (fotogrammi, titolo, tieni, fonti, sosta, muto, audio,
// rifiuto) and Module.sopra, which the page gives.
//
// The page's events come while the game sleeps in one of its waits
// (Asyncify hands the page back to the browser there). The calls into the
// program from them go straight in: ccall would take such a call for one
// that sleeps too, keep the runtime alive until the game's own sleep ends
// and, of many such calls, let only the last go, so that the program could
// no longer end.
mergeInto(LibraryManager.library, {
   // The sleep at the title and while paused, which a key ends early.
   $attesa: {tastopremuto: null},

   // Sleeps until the browser's first display refresh at or past `dovuto`
   // (a little early counts: refreshes jitter). At 60 Hz every refresh is a
   // frame; faster displays skip refreshes. A browser that refreshes less
   // often (WebKitGTK without a GPU: 21-52 times a second on a busy machine)
   // would slow the game down, every speed in it being per frame: a frame
   // already due, less than a frame late, runs at once, without the
   // refresh, though never two so in a row, so that the browser still shows
   // every other frame at least. The game wakes as emscripten's own
   // callbacks wake code (callUserCallback): when its main has returned,
   // that ends the run and calls the page's onExit.
   aspettaquadro__deps: ['$callUserCallback'],
   aspettaquadro: function(dovuto) {
      // Not while Asyncify winds the stack up again after a sleep: that
      // call must reach handleSleep, which hands it the sleep's result.
      var adesso = performance.now(), desto = Asyncify.state === Asyncify.State.Normal;
      Module['recuperi'] = Module['recuperi'] || 0;
      if (desto && !Module['recupero'] && adesso >= dovuto && adesso - dovuto < 1000 / 60) {
         Module['recupero'] = true;
         Module['recuperi']++;
         return;
      }
      if (desto) Module['recupero'] = false;
      return Asyncify.handleSleep(function(sveglia) {
         function guarda(ora) {
            if (ora + 2 >= dovuto) callUserCallback(sveglia);
            else requestAnimationFrame(guarda);
         }
         requestAnimationFrame(guarda);
      });
   },

   // Sleeps until a key goes down or `ms` pass, whichever comes first. Any
   // source of keys wakes it (sveglia): the keyboard, a touch, the page's
   // buttons and pads.
   aspettatasto__deps: ['$attesa', '$callUserCallback'],
   aspettatasto: function(ms) {
      return Asyncify.handleSleep(function(sveglia) {
         var orologio = setTimeout(basta, ms);
         function basta() {
            clearTimeout(orologio);
            attesa.tastopremuto = null;
            setTimeout(function() { callUserCallback(sveglia); }, 0);
         }
         attesa.tastopremuto = basta;
      });
   },

   sveglia__deps: ['$attesa'],
   sveglia: function() {
      if (attesa.tastopremuto) attesa.tastopremuto();
   },

   // The page can tell which frame it shows: the count of frames begun.
   contafotogrammi: function(n) {
      Module['fotogrammi'] = n;
   },

   // Tells the page what to show over the canvas (the line, or none),
   // whether the run is paused or at the title (nothing to pause there) and
   // the volume's notch (0: silent), through the page's Module.sopra.
   mostrasopra: function(riga, sosta, titolo, tacca) {
      var testo = riga ? UTF8ToString(riga) : '';
      Module['titolo'] = Boolean(titolo);
      if (Module['sopra'])
         Module['sopra'](testo, {sosta: Boolean(sosta), titolo: Boolean(titolo), tacca: tacca});
   },

   // A start-up refusal, for the page to show when the program ends.
   avvisapagina: function(riga) {
      Module['rifiuto'] = UTF8ToString(riga);
   },

   // The keyboard driver's start: the page's keys; the page's way in:
   // Module.tieni(code, source, down) holds or lets go of a key for the
   // touch controls (source 1) and the pads (2 on), Module.sosta() pauses or
   // resumes and Module.muto() mutes or unmutes as P and M do; and the times
   // to let go of every key and pause: the window loses the focus (another
   // window or tab in front), the page is hidden (another tab, a phone's
   // home screen) or left. The keys the game knows are kept from the page:
   // the arrows and SPACE must not scroll it.
   $pagina: {},
   ascoltapagina__deps: ['$pagina'],
   ascoltapagina: function() {
      // `fai` with the DOM code `codice` as a C string.
      function concodice(codice, fai) {
         var pila = stackSave(), lunghezza = (codice.length << 2) + 1;
         var testo = stackAlloc(lunghezza);
         stringToUTF8(codice, testo, lunghezza);
         var esito = fai(testo);
         stackRestore(pila);
         return esito;
      }
      function tieni(codice, fonte, giu, ascii) {
         return concodice(codice, function(c) { return _tienitasto(c, fonte, giu ? 1 : 0, ascii); });
      }
      // Ctrl or Cmd with minus or plus zooms the page: the browser's keys,
      // not the volume's.
      var zoom = {Minus: true, Equal: true, NumpadSubtract: true, NumpadAdd: true};
      // One listener for both directions, before the page's own.
      pagina.tasto = function(e) {
         var tasto = e.key || '', ascii = tasto.length === 1 ? tasto.charCodeAt(0) : 0;
         if ((e.ctrlKey || e.metaKey) && zoom[e.code]) return;
         if (tieni(e.code || '', 0, e.type === 'keydown', ascii < 128 ? ascii : 0)) e.preventDefault();
      };
      pagina.lascia = function() { _lasciatasti(); };
      pagina.nascosta = function() {
         if (document.hidden) _lasciatasti();
      };
      Module['tieni'] = function(codice, fonte, giu) {
         if (fonte > 0) tieni(codice, fonte, giu, 0);
      };
      Module['fonti'] = {tastiera: 0, tocco: 1, pad: 2};  // pads from 2 on
      Module['sosta'] = function() { concodice('KeyP', _chiedidallapagina); };
      Module['muto'] = function() { concodice('KeyM', _chiedidallapagina); };
      window.addEventListener('keydown', pagina.tasto, true);
      window.addEventListener('keyup', pagina.tasto, true);
      window.addEventListener('blur', pagina.lascia);
      window.addEventListener('pagehide', pagina.lascia);
      document.addEventListener('visibilitychange', pagina.nascosta);
      return 0;
   },

   // The keyboard driver's end: the page's own keys work again after the
   // game.
   nonascoltare__deps: ['$pagina'],
   nonascoltare: function() {
      window.removeEventListener('keydown', pagina.tasto, true);
      window.removeEventListener('keyup', pagina.tasto, true);
      window.removeEventListener('blur', pagina.lascia);
      window.removeEventListener('pagehide', pagina.lascia);
      document.removeEventListener('visibilitychange', pagina.nascosta);
      Module['tieni'] = Module['sosta'] = Module['muto'] = function() {};
   },

   // The screen's canvas, sized to the screen; the page scales it to fit
   // the window. It is kept in the processor's memory (willReadFrequently),
   // where the whole picture is written every frame: one kept on the GPU
   // costs an upload inside every putImageData (WebKitGTK without a GPU:
   // 6.8 ms of the main thread a frame for the full edition, 0.8 ms so).
   preparatela: function(w, h) {
      var tela = Module['canvas'];
      tela.width = w;
      tela.height = h;
      Module['contesto2d'] = tela.getContext('2d', {alpha: false, willReadFrequently: true});
   },

   // Puts the pixels, in the canvas's R, G, B, A order, on the canvas.
   dipingitela: function(dati, w, h) {
      var byte = new Uint8ClampedArray(HEAPU8.buffer, dati, w * h * 4);
      Module['contesto2d'].putImageData(new ImageData(byte, w, h), 0, 0);
   },

   // Opens the page's audio (pagina/suono.js), which takes a copy of each
   // block of `campioni` stereo frames the mixer makes. Returns the
   // context's sample rate, or 0 where the browser has no audio.
   apriaudio: function(campioni) {
      if (typeof Aerollasuono === 'undefined') return 0;
      return Aerollasuono.apri(Module, function() {
         var da = _mescolaaudio() >> 1;
         return HEAP16.slice(da, da + 2 * campioni);
      });
   },

   // Lets the page's sound go with the program.
   chiudiaudio: function() {
      Aerollasuono.chiudi(Module);
   },

   // True while the page is hidden (never under Node.js, which has none).
   nascosta: function() {
      return typeof document !== 'undefined' && document.hidden ? 1 : 0;
   },
});
