// The web host: what the Java host does on a phone, done by the page. It answers the game's
// calls (Module.pebblewickHost.call): analytics and ads only log a line (nothing is sent,
// nothing is shown), the share sheet opens behind a parental gate and shares the picture with
// the browser's share sheet where there is one, else downloads it. It also gives the game the
// page's settings (?seed=N, ?stepped=1 for tests), turns the browser's back button into the
// game's back key and registers the service worker that keeps the game playable offline.
'use strict';
(function () {
  var params = new URLSearchParams(location.search);
  var config = {};
  if (params.has('seed')) config.seed = parseInt(params.get('seed'), 10) || 0;
  if (params.get('stepped') === '1') config.stepped = 1;

  function line(text) { console.log('web host: ' + text); }

  var gate = document.getElementById('gate');
  var hold = document.getElementById('gate-hold');
  var fill = document.getElementById('gate-fill');
  var kHoldMs = 3000;  // an adult's deliberate hold, not a child's tap

  // Resolves true once a grown-up held the button for three seconds, false on "back".
  function parentalGate() {
    return new Promise(function (resolve) {
      var timer = null, started = 0, frame = 0;
      function progress() {
        fill.style.width = Math.min(100, (performance.now() - started) / kHoldMs * 100) + '%';
        frame = requestAnimationFrame(progress);
      }
      function stop() {
        clearTimeout(timer);
        cancelAnimationFrame(frame);
        timer = null;
        fill.style.width = '0';
      }
      function down(e) {
        e.preventDefault();
        if (timer) return;
        started = performance.now();
        progress();
        timer = setTimeout(function () { finish(true); }, kHoldMs);
      }
      function finish(ok) {
        stop();
        hold.removeEventListener('pointerdown', down);
        ['pointerup', 'pointerleave', 'pointercancel'].forEach(function (t) { hold.removeEventListener(t, stop); });
        cancel.removeEventListener('click', no);
        gate.classList.remove('open');
        host.gateOpen = false;
        line('parental gate ' + (ok ? 'passed' : 'closed'));
        resolve(ok);
      }
      function no() { finish(false); }
      var cancel = document.getElementById('gate-cancel');
      hold.addEventListener('pointerdown', down);
      ['pointerup', 'pointerleave', 'pointercancel'].forEach(function (t) { hold.addEventListener(t, stop); });
      cancel.addEventListener('click', no);
      gate.classList.add('open');
      host.gateOpen = true;
      line('parental gate open');
    });
  }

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

  // The host's methods by name. Each returns nothing; a name not here is a method the host lacks.
  var analytics = function (method, args) { line('analytics, not sent: ' + method + ' ' + JSON.stringify(args)); };
  var noAd = function (method) { host.adCalls.push(method); line('no ads in the browser: ' + method); };
  var methods = {
    setTrackerWithTrackingId: analytics, sendScreen: analytics, setTrackUncaughtExceptions: analytics,
    setDispatchInterval: analytics, setCustomDimension: analytics, sendEvent: analytics,
    showMore: noAd, hideMore: noAd, mainScreenTrue: noAd, mainScreenFalse: noAd,
    showInterstitialAd: noAd, showAdColonyVideoAd: noAd, getAd: noAd, adshow: noAd, adhide: noAd,
    call_multilang: function (m, args) { line('language code ' + args[0]); },
    multitouchon: function () { host.multiTouch = true; },
    multitouchoff: function () { host.multiTouch = false; },
    SaveImageAndroidJNI: function (m, args, detail) { sharePicture(args[0], detail); }
  };

  var host = {
    adCalls: [], lastShare: null, gateOpen: false, multiTouch: true, firstFrameAt: null,
    call: function (cls, method, args, detail, instance) {
      var f = methods[method];
      if (!f) { line('the host has no ' + cls + '.' + method); return false; }
      f(method, args, detail);
      return true;
    },
    // The host's callbacks into the game, as the Java host calls them.
    ScaleMyView: function (text) { Module.ccall('pebblewickWebScaleMyView', null, ['string'], [String(text)]); },
    isAdColonyAdAvailable: function () { Module._pebblewickWebAdColonyAdAvailable(); },
    AdColonyVideoShown: function () { Module._pebblewickWebAdColonyVideoShown(); },
    saveShareCallback: function () { Module._pebblewickWebSaveShareCallback(); },
    firstFrame: function () {
      host.firstFrameAt = performance.now();
      var loading = document.getElementById('loading');
      if (loading) loading.remove();
    },
    fatal: function (text) { document.getElementById('loading').textContent = 'This browser cannot play Pebblewick: ' + text; }
  };

  // The browser's back button is the game's back key while the game is open.
  history.pushState({ pebblewick: true }, '');
  window.addEventListener('popstate', function () {
    if (Module._pebblewickWebBackKey) Module._pebblewickWebBackKey();
    history.pushState({ pebblewick: true }, '');
  });

  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    navigator.serviceWorker.register('sw.js').catch(function (e) { line('no offline copy: ' + e); });
  }

  // A game that cannot load (a file missing, the network gone mid-download) says so instead of
  // leaving "Loading…" up for ever.
  var notLoaded = function (why) {
    var loading = document.getElementById('loading');
    if (!loading || (window.Module && Module.pebblewickStarted)) return;
    loading.textContent = 'Pebblewick could not be loaded (' + why + '). Check the connection, then reload the page.';
    line('not loaded: ' + why);
  };
  window.addEventListener('error', function (e) {
    var from = e.target && e.target !== window && (e.target.src || e.target.href);
    notLoaded(from ? 'no ' + String(from).split('/').pop() : (e.error && e.error.message) || e.message || 'an error');
  }, true);  // a script's failed load reaches the window only while capturing
  window.addEventListener('unhandledrejection', function (e) {
    notLoaded(String((e.reason && e.reason.message) || e.reason));
  });

  var canvas = document.getElementById('canvas');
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
})();
