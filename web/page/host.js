// The web host: what the Java host does on a phone, done by the page. It answers the game's
// asks by their meaning (Module.pebblewickHost.ask('share', {file, path})): analytics and ads only log a line (nothing is sent,
// nothing is shown), the share sheet opens behind a parental gate and shares the picture with
// the browser's share sheet where there is one, else downloads it. It also gives the game the
// page's settings (?seed=N, ?stepped=1 for tests), downloads the game with a bar of its bytes,
// turns the browser's back button into the game's back key, colours the bars beside the
// picture with its edges, on a phone asks for the whole screen held upright, and registers the
// service worker that keeps the game playable offline.
'use strict';
(function () {
  var params = new URLSearchParams(location.search);
  var config = {};
  if (params.has('seed')) config.seed = parseInt(params.get('seed'), 10) || 0;
  if (params.get('stepped') === '1') config.stepped = 1;

  function line(text) { console.log('web host: ' + text); }

  // The parental gate. Its question is in words and its answer three digits picked from ten
  // shuffled keys: a child who cannot read passes by tapping at random once in a thousand
  // tries, and a wrong key closes the gate. The draws are the page's, not the game's.
  var gate = document.getElementById('gate');
  var kDigitWords = ['zero', 'one', 'two', 'three', 'four', 'five', 'six', 'seven', 'eight', 'nine'];
  var kAnswerLength = 3;
  var closeGate = null;  // while the gate is open: closes it as "back to the game"

  function randomBelow(n) {
    var v = new Uint32Array(1);
    if (window.crypto && crypto.getRandomValues) crypto.getRandomValues(v);
    else v[0] = Math.floor(Math.random() * 4294967296);
    return v[0] % n;  // the bias for n <= 10 is below one in 400 million
  }

  // Resolves true once a grown-up tapped the digits asked for, false on a wrong key, "back",
  // Escape, Backspace or the browser's back button.
  function parentalGate() {
    return new Promise(function (resolve) {
      var answer = [], typed = 0;
      for (var i = 0; i < kAnswerLength; ++i) answer.push(randomBelow(10));
      var order = kDigitWords.map(function (w, d) { return d; });
      for (var k = order.length - 1; k > 0; --k) {
        var j = randomBelow(k + 1), t = order[k];
        order[k] = order[j];
        order[j] = t;
      }
      document.getElementById('gate-question').textContent =
        'To go on, tap these numbers in order: ' + answer.map(function (d) { return kDigitWords[d]; }).join(', ') + '.';
      var shown = document.getElementById('gate-typed');
      var keys = document.getElementById('gate-keys');
      var cancel = document.getElementById('gate-cancel');
      function showTyped() {
        var s = '';
        for (var i = 0; i < kAnswerLength; ++i) s += i < typed ? String(answer[i]) : '_';
        shown.textContent = s;
      }
      function press(d) {
        if (d !== answer[typed]) return finish(false, 'a wrong answer');
        ++typed;
        showTyped();
        if (typed === kAnswerLength) finish(true, 'passed');
      }
      function finish(ok, why) {
        keys.textContent = '';
        cancel.removeEventListener('click', no);
        closeGate = null;
        gate.classList.remove('open');
        host.gateOpen = false;
        line('parental gate ' + (ok ? 'passed' : 'closed: ' + why));
        resolve(ok);
      }
      function no() { finish(false, 'back to the game'); }
      keys.textContent = '';
      order.forEach(function (d) {
        var b = document.createElement('button');
        b.type = 'button';
        b.textContent = String(d);
        b.dataset.digit = String(d);
        b.addEventListener('click', function () { press(d); });  // a click: pressed and let go on the key
        keys.appendChild(b);
      });
      showTyped();
      cancel.addEventListener('click', no);
      closeGate = function (why) { finish(false, why); };
      gate.classList.add('open');
      host.gateOpen = true;
      line('parental gate open');
    });
  }

  // While the gate is open, keys are the gate's: Escape and Backspace close it (the game does
  // not see them as its back key), a digit is a key of the gate. Registered before the game's.
  window.addEventListener('keydown', function (e) {
    if (!closeGate) return;
    e.stopImmediatePropagation();
    if (e.key === 'Escape' || e.key === 'Backspace') {
      e.preventDefault();
      if (!e.repeat) closeGate(e.key);
    } else if (/^[0-9]$/.test(e.key) && !e.repeat) {
      var b = document.querySelector('#gate-keys button[data-digit="' + e.key + '"]');
      if (b) b.click();
    }
  }, true);

  function sharePicture(name, path) {
    parentalGate().then(function (ok) {
      if (!ok) return;
      var bytes;
      try {
        bytes = Module.FS.readFile(path);
      } catch (e) {
        line('share: no picture at ' + path);
        return;
      }
      var file = new File([bytes], 'pebblewick.png', { type: 'image/png' });
      var done = function (how) {
        host.lastShare = { how: how, bytes: bytes.length };
        line('share: ' + how + ' ' + bytes.length + ' bytes');
        Module._pebblewickWebSaveShareCallback();
      };
      if (navigator.canShare && navigator.canShare({ files: [file] })) {
        navigator.share({ files: [file], title: 'Pebblewick' }).then(function () { done('share'); },
          function (e) { line('share: ' + (e && e.name || e)); });
        return;
      }
      var a = document.createElement('a');
      a.href = URL.createObjectURL(file);
      a.download = 'pebblewick.png';
      document.body.appendChild(a);
      a.click();
      setTimeout(function () { URL.revokeObjectURL(a.href); a.remove(); }, 1000);
      done('download');
    });
  }

  // What the game asks, by meaning, each with its data. Each returns nothing; a meaning not here
  // is a service the page does not offer (the game is told, and goes on).
  var analytics = function (what, data) { line('analytics, not sent: ' + what + ' ' + JSON.stringify(data)); };
  var noAd = function (what) { host.adCalls.push(what); line('no ads in the browser: ' + what); };
  var asks = {
    setTracker: analytics, sendScreen: analytics, trackUncaughtExceptions: analytics,
    setDispatchInterval: analytics, setCustomDimension: analytics, sendEvent: analytics,
    showMore: noAd, hideMore: noAd, homeScreenShown: noAd, homeScreenLeft: noAd,
    showFullScreenAd: noAd, showVideoAd: noAd, showBanner: noAd, hideBanner: noAd,
    languageCode: function (what, data) { line('language code ' + data.code); },
    multiTouchOn: function () { host.multiTouch = true; },
    multiTouchOff: function () { host.multiTouch = false; },
    share: function (what, data) { sharePicture(data.file, data.path); }
  };

  var host = {
    adCalls: [], lastShare: null, gateOpen: false, multiTouch: true, firstFrameAt: null,
    fullScreenAsked: null, download: null,
    ask: function (what, data) {
      var f = asks[what];
      if (!f) { line('not in the browser: ' + what); return false; }
      f(what, data || {});
      return true;
    },
    // The host's callbacks into the game, as the Java host calls them.
    ScaleMyView: function (text) { Module.ccall('pebblewickWebScaleMyView', null, ['string'], [String(text)]); },
    isAdColonyAdAvailable: function () { Module._pebblewickWebAdColonyAdAvailable(); },
    AdColonyVideoShown: function () { Module._pebblewickWebAdColonyVideoShown(); },
    saveShareCallback: function () { Module._pebblewickWebSaveShareCallback(); },
    firstFrame: function () {
      host.firstFrameAt = performance.now();
      stopWatchingDownload();
      var loading = document.getElementById('loading');
      if (loading) loading.remove();
      registerOfflineCopy();
    },
    // The colours along the picture's four edges ([r, g, b] each), from the game's frames: the
    // bars beside the picture continue it.
    backdrop: function (top, bottom, left, right) {
      host.edges = { top: top, bottom: bottom, left: left, right: right };
      paintBars();
    },
    edges: null,
    fatal: function (text) { document.getElementById('loading-text').textContent = 'This browser cannot play Pebblewick: ' + text; }
  };

  var canvas = document.getElementById('canvas');
  var rgb = function (c) { return 'rgb(' + c[0] + ',' + c[1] + ',' + c[2] + ')'; };
  function paintBars() {
    var e = host.edges;
    if (!e) return;
    var box = canvas.getBoundingClientRect();
    var tall = window.innerHeight - box.height >= window.innerWidth - box.width;  // bars above and below
    var a = tall ? e.top : e.left, b = tall ? e.bottom : e.right;
    document.body.style.background = 'linear-gradient(' + (tall ? 'to bottom' : 'to right') + ', ' +
      rgb(a) + ' 50%, ' + rgb(b) + ' 50%) fixed ' + rgb(a);
    var theme = document.querySelector('meta[name="theme-color"]');
    if (theme) theme.content = rgb(a);
  }

  // The browser's back button is the game's back key while the game is open; while the gate is
  // open it closes the gate.
  history.pushState({ pebblewick: true }, '');
  window.addEventListener('popstate', function () {
    if (closeGate) closeGate('the back button');
    else if (Module._pebblewickWebBackKey) Module._pebblewickWebBackKey();
    history.pushState({ pebblewick: true }, '');
  });

  // The offline copy is made once the game is up: on a slow first visit its download would
  // share the line with the game's own.
  var registerOfflineCopy = function () {
    registerOfflineCopy = function () {};
    if ('serviceWorker' in navigator && location.protocol !== 'file:') {
      navigator.serviceWorker.register('sw.js').catch(function (e) { line('no offline copy: ' + e); });
    }
  };

  // A phone: held upright the game fills the width; the first touch asks for the whole screen
  // and an upright lock (where the browser allows: not in iOS Safari, and only in full screen in
  // Chrome); held sideways, a picture asks to turn it, in place of a game a third of its size.
  var turn = document.getElementById('turn');
  function isPhone() {
    var coarse = window.matchMedia && matchMedia('(pointer: coarse)').matches;
    return coarse && Math.min(screen.width, screen.height) <= 540;
  }
  function followTurn() {
    var sideways = isPhone() && window.innerWidth > window.innerHeight;
    if (sideways !== turn.classList.contains('shown')) line(sideways ? 'held sideways: asking to turn the phone' : 'held upright');
    turn.classList.toggle('shown', sideways);
    canvas.style.visibility = sideways ? 'hidden' : '';
    paintBars();
  }
  window.addEventListener('resize', followTurn);
  window.addEventListener('orientationchange', followTurn);
  followTurn();

  function askForWholeScreen() {
    if (host.fullScreenAsked || !isPhone()) return;
    host.fullScreenAsked = 'asked';
    var lock = function () {
      if (!(screen.orientation && screen.orientation.lock)) return;
      screen.orientation.lock('portrait').then(function () { line('locked upright'); },
        function (e) { line('the screen stays free to turn: ' + (e && e.name || e)); });
    };
    var installed = window.matchMedia && matchMedia('(display-mode: fullscreen)').matches;
    var el = document.documentElement;
    if (installed || document.fullscreenElement || !el.requestFullscreen) return lock();
    el.requestFullscreen({ navigationUI: 'hide' }).then(lock, function (e) { line('no full screen: ' + (e && e.name || e)); });
  }
  // A touch's end is a gesture the browser lets a page go full screen from; its start is not.
  document.addEventListener('touchend', askForWholeScreen, true);
  document.addEventListener('click', askForWholeScreen, true);

  // A game that cannot load (a file missing, the network gone mid-download) says so instead of
  // leaving "Loading…" up for ever.
  var notLoaded = function (why) {
    var loading = document.getElementById('loading');
    if (!loading || (window.Module && Module.pebblewickStarted)) return;
    stopWatchingDownload();
    progress.failed = true;
    document.getElementById('loading-text').textContent =
      'Pebblewick could not be loaded (' + why + '). Check the connection, then reload the page.';
    document.getElementById('loading-bar').style.display = 'none';
    document.getElementById('loading-help').style.display = 'none';
    line('not loaded: ' + why);
  };
  window.addEventListener('error', function (e) {
    var from = e.target && e.target !== window && (e.target.src || e.target.href);
    notLoaded(from ? 'no ' + String(from).split('/').pop() : (e.error && e.error.message) || e.message || 'an error');
  }, true);  // a script's failed load reaches the window only while capturing
  window.addEventListener('unhandledrejection', function (e) {
    notLoaded(String((e.reason && e.reason.message) || e.reason));
  });

  canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });
  canvas.addEventListener('webglcontextlost', function (e) { e.preventDefault(); line('the WebGL context was lost'); });
  window.Module = {
    canvas: canvas,
    pebblewickConfig: config,
    pebblewickHost: host,
    onAbort: function (what) { notLoaded(String(what)); },
    print: function (text) { console.log(text); },
    printErr: function (text) { console.error(text); }
  };

  // The download, with a bar that fills with its bytes. The program and the asset pack come in
  // side by side; their sizes (download.json, written by the build) give the whole; where that
  // is missing a size the server states, else the bar only creeps on. Then the program starts
  // from the bytes already here.
  var kStallMs = 8000;  // this long without a byte: the download has stopped
  var kFiles = ['pebblewick.wasm', 'pebblewick.data'];
  var progress = host.download = { got: 0, total: 0, lastByteAt: performance.now(), stalled: false, done: false, failed: false };
  var fill = document.getElementById('loading-fill'), bar = document.getElementById('loading-bar');
  var text = document.getElementById('loading-text'), help = document.getElementById('loading-help');
  function showProgress() {
    if (progress.failed) return;
    var share = progress.total > 0 ? Math.min(1, progress.got / progress.total) : 1 - Math.exp(-progress.got / 3e6);
    var percent = Math.floor(share * 100);
    fill.style.width = (share * 100).toFixed(1) + '%';
    bar.setAttribute('aria-valuenow', String(percent));
    text.textContent = progress.done ? 'Starting Pebblewick…' : 'Loading Pebblewick… ' +
      (progress.total > 0 ? percent + ' %' : (progress.got / 1e6).toFixed(1) + ' MB');
  }
  var stallTimer = setInterval(function () {
    var stalled = !progress.done && performance.now() - progress.lastByteAt > kStallMs;
    if (stalled === progress.stalled) return;
    progress.stalled = stalled;
    help.classList.toggle('stalled', stalled);
    help.textContent = stalled ? 'The download has stopped. Check the internet connection, then reload the page.'
      : 'If the bar stops filling, check the internet connection, then reload the page.';
    if (stalled) line('the download has stopped at ' + progress.got + ' bytes');
  }, 500);
  function stopWatchingDownload() { clearInterval(stallTimer); }

  var sizes = fetch('download.json').then(function (r) { return r.ok ? r.json() : null; }).catch(function () { return null; });
  var stated = 0, statedAll = true;
  function got(n) {
    progress.got += n;
    progress.lastByteAt = performance.now();
    showProgress();
  }
  function fetchFile(name) {
    return fetch(name).then(function (r) {
      if (!r.ok) throw new Error('no ' + name + ' (' + r.status + ')');
      var length = Number(r.headers.get('Content-Length'));
      if (length > 0 && !r.headers.get('Content-Encoding')) stated += length;
      else statedAll = false;
      return r;
    });
  }
  // Counts a body's bytes as they come; keeps them (an ArrayBuffer) when asked to.
  function readBody(body, keep) {
    var reader = body.getReader(), parts = [], size = 0;
    var next = function () {
      return reader.read().then(function (s) {
        if (s.done) {
          if (!keep) return null;
          var whole = new Uint8Array(size), at = 0;
          parts.forEach(function (p) { whole.set(p, at); at += p.length; });
          return whole.buffer;
        }
        if (keep) parts.push(s.value);
        size += s.value.length;
        got(s.value.length);
        return next();
      });
    };
    return next();
  }
  function readAll(r) {
    if (!r.body || !r.body.getReader) return r.arrayBuffer().then(function (b) { got(b.byteLength); return b; });
    return readBody(r.body, true);
  }
  // The program compiles while it comes in, where the browser can (as Emscripten's own loader
  // has it); else from its bytes once they are all here.
  function downloadProgram(name) {
    return fetchFile(name).then(function (r) {
      if (!(WebAssembly.compileStreaming && r.body && r.body.tee)) return readAll(r).then(function (b) { return { bytes: b }; });
      var two = r.body.tee();
      var compiled = WebAssembly.compileStreaming(new Response(two[1], { headers: { 'Content-Type': 'application/wasm' } }));
      return Promise.all([readBody(two[0], false), compiled]).then(function (x) { return { module: x[1] }; });
    });
  }
  var files = [downloadProgram(kFiles[0]), fetchFile(kFiles[1]).then(readAll)];
  sizes.then(function (known) {
    var total = 0;
    if (known) kFiles.forEach(function (f) { total += Number(known[f]) || 0; });
    progress.total = total > 0 ? total : progress.total;
    showProgress();
  });
  Promise.all(files).then(function (got) {
    progress.done = true;
    if (!progress.total && statedAll) progress.total = stated;
    showProgress();
    var program = got[0];
    if (program.module) {
      Module.instantiateWasm = function (imports, receive) {
        WebAssembly.instantiate(program.module, imports).then(function (instance) { receive(instance, program.module); },
          function (e) { notLoaded('the program does not start: ' + (e && e.message || e)); });
        return {};
      };
    } else {
      Module.wasmBinary = program.bytes;
    }
    var pack = got[1];
    Module.getPreloadedPackage = function () { var p = pack; pack = null; return p; };
    var script = document.createElement('script');
    script.src = 'pebblewick.js';
    document.body.appendChild(script);
  }, function (e) { notLoaded(String(e && e.message || e)); });
  showProgress();
})();
