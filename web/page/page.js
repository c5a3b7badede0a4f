'use strict';
// The page around the game: the command line from the query string, the stores kept in
// IndexedDB, the tap that starts play (and with it sound), the phone's tilt, its notch and
// home bar, the wake lock, and the worker that keeps the game's files for play offline.
(function () {
  // Where the game keeps its stores: the desktop's default data folder, as HOME is set here.
  const DATA_DIR = '/home/web_user/.local/share/quarnwick';
  const overlay = document.getElementById('start');
  const statusLine = document.getElementById('status');
  const play = document.getElementById('play');
  const canvas = document.getElementById('canvas');
  // Getting a WebGL context takes a while (on a browser's first start, a good hundred
  // milliseconds): asked for now, while the game's code is fetched and compiled, it is ready when
  // the game's renderer asks, which a canvas answers with the context it already has. The
  // attributes are the ones the renderer asks for.
  try {
    canvas.getContext('webgl', { alpha: false, depth: true, stencil: false, antialias: false });
  } catch (e) { /* the renderer asks again and reports what fails */ }
  const status = text => { statusLine.textContent = text; };
  // What the page did and when (milliseconds since it started), for the tools that test it.
  const page = window.qwPage = { ready: 0, main: 0, safeArea: null, status: null };

  // ?autoplay&seed=3&frames=3000&report is --autoplay --seed 3 --frames 3000 --report.
  function commandLine() {
    const args = [];
    for (const [key, value] of new URLSearchParams(location.search)) {
      args.push('--' + key);
      if (value !== '') args.push(value);
    }
    return args;
  }

  // Stores: the data folder is IndexedDB's copy in memory, written back soon after each write
  // and whenever the page is hidden. Where IndexedDB refuses, the game plays in memory.
  let persistent = false;
  let syncing = false;
  let again = false;
  let timer = 0;
  function save() {
    if (!persistent) return;
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, err => {
      syncing = false;
      if (err) console.warn('page: could not save to IndexedDB: ' + err);
      if (again) { again = false; save(); }
    });
  }
  function mountStores() {
    FS.mkdirTree(DATA_DIR);
    const inMemory = why => console.warn('page: stores kept in memory only: ' + why);
    try {
      FS.mount(IDBFS, {}, DATA_DIR);
    } catch (e) {
      inMemory(e);
      return;
    }
    addRunDependency('qw-stores');
    let settled = false;
    const settle = err => {
      if (settled) return;
      settled = true;
      if (err) {
        try { FS.unmount(DATA_DIR); } catch (e) { /* already plain memory */ }
        inMemory(err);
      } else {
        persistent = true;
      }
      removeRunDependency('qw-stores');
    };
    setTimeout(() => settle('IndexedDB did not answer'), 5000);
    try {
      FS.syncfs(true, settle);
    } catch (e) {
      settle(e);
    }
  }
  window.addEventListener('pagehide', save);

  // Hidden, the game hears what a phone's app hears going to the background (a run pauses) and
  // its stores are saved; shown again, the screen is kept awake again if the game wants that.
  let running = false;
  let awake = false;
  let wakeLock = null;
  function holdWakeLock() {
    if (!awake || wakeLock || document.visibilityState !== 'visible' || !navigator.wakeLock) return;
    wakeLock = 'asking';
    navigator.wakeLock.request('screen').then(lock => {
      wakeLock = lock;
      lock.addEventListener('release', () => { if (wakeLock === lock) wakeLock = null; });
      if (!awake) releaseWakeLock();
    }).catch(() => { wakeLock = null; });
  }
  function releaseWakeLock() {
    if (wakeLock && wakeLock !== 'asking') wakeLock.release().catch(() => {});
    wakeLock = null;
  }
  // A hidden page draws no frames: the game hears of the return a few frames after it has heard
  // of the leaving, or it would hear both at once and only the last.
  let backTimer = 0;
  document.addEventListener('visibilitychange', () => {
    const hidden = document.visibilityState === 'hidden';
    clearTimeout(backTimer);
    if (running && hidden) Module._qw_page_hidden(1);
    if (running && !hidden) backTimer = setTimeout(() => Module._qw_page_hidden(0), 250);
    if (hidden) save(); else holdWakeLock();
  });

  // The notch, rounded corners and home bar, in the canvas's own pixels.
  const safeArea = document.getElementById('safe-area');
  function sendSafeArea() {
    if (!running) return;
    const box = canvas.getBoundingClientRect();
    const scale = box.width > 0 ? canvas.width / box.width : 1;
    const css = getComputedStyle(safeArea);
    const px = side => (parseFloat(css['padding' + side]) || 0) * scale;
    page.safeArea = [px('Top'), px('Right'), px('Bottom'), px('Left')];
    Module._qw_page_safe_area(...page.safeArea);
  }
  window.addEventListener('resize', () => requestAnimationFrame(sendSafeArea));

  // Tilt: acceleration with gravity, as an accelerometer reports it. iOS reports it the other
  // way round and asks the player first, from a tap.
  function listenToMotion() {
    if (typeof DeviceMotionEvent === 'undefined') return;
    const flip = /iPhone|iPad|iPod/.test(navigator.userAgent) ? -1 : 1;
    const listen = () => window.addEventListener('devicemotion', e => {
      const a = e.accelerationIncludingGravity;
      if (a && a.x !== null) Module._qw_page_motion(flip * a.x, flip * a.y, flip * a.z);
    });
    if (typeof DeviceMotionEvent.requestPermission === 'function') {
      DeviceMotionEvent.requestPermission().then(s => { if (s === 'granted') listen(); }).catch(() => {});
    } else {
      listen();
    }
  }

  // The game's log lines go to stderr; only its errors are errors on the console.
  function printErr(text) {
    if (window.qwRuns) window.qwRuns.heard(text);
    if (text.startsWith('[info] ')) console.log(text);
    else if (text.startsWith('[error] ')) console.error(text);
    else console.warn(text);
  }

  let started = false;
  // args: the command line, when not the query string's.
  function start(args) {
    if (started) return;
    started = true;
    overlay.hidden = true;
    listenToMotion();
    canvas.focus();
    running = true;
    page.main = performance.now();
    sendSafeArea();
    // Inside the tap: the sound the game opens now may play at once.
    const line = args || (window.qwRuns ? window.qwRuns.commandLine(commandLine()) : commandLine());
    if (!line) return;
    page.status = callMain(line);
    if (window.qwRuns) window.qwRuns.started(page.status);
    // The canvas has its size once the game made its window.
    requestAnimationFrame(sendSafeArea);
  }

  // The game's code is fetched and compiled from the page's start, while quarnwick.js is still on
  // its way, rather than after it. A server that does not send it as application/wasm only costs
  // the streaming.
  const wasmFile = 'quarnwick.wasm';
  const compiled = WebAssembly.compileStreaming
    ? WebAssembly.compileStreaming(fetch(wasmFile)).catch(() => fetch(wasmFile)
      .then(r => r.arrayBuffer()).then(bytes => WebAssembly.compile(bytes)))
    : fetch(wasmFile).then(r => r.arrayBuffer()).then(bytes => WebAssembly.compile(bytes));
  function instantiateWasm(imports, receive) {
    compiled.then(module => WebAssembly.instantiate(module, imports).then(instance => receive(instance, module)))
      .catch(e => {
        console.error('page: cannot start the game: ' + e);
        status('The game could not start: ' + e);
      });
    return {};
  }

  window.Module = {
    canvas,
    instantiateWasm,
    noInitialRun: true,
    print: text => console.log(text),
    printErr,
    preRun: [mountStores],
    setStatus: text => { if (text) status(text); },
    qwKeepAwake: on => {
      awake = on;
      if (on) holdWakeLock(); else releaseWakeLock();
    },
    qwMainLoopEnded: () => { if (window.qwRuns) window.qwRuns.ended(); },
    qwStorageWritten: () => {
      if (!timer) timer = setTimeout(() => { timer = 0; save(); }, 50);
    },
    onRuntimeInitialized: () => {
      page.ready = performance.now();
      status('');
      play.disabled = false;
      play.focus();
      if (window.qwRuns) window.qwRuns.ready();
    },
  };
  window.addEventListener('error', e => console.error('page: ' + e.message));
  play.addEventListener('click', () => start());
  page.start = start;
  overlay.hidden = false;

  // The worker keeps this build's files; a new build served replaces them at the next start.
  if ('serviceWorker' in navigator) {
    navigator.serviceWorker.register('sw.js').catch(e => console.warn('page: no offline play: ' + e));
  }
})();
