'use strict';
// The page around the game: the command line from the query string, the stores kept in
// IndexedDB, the tap that starts play (and with it sound), and the phone's tilt.
(function () {
  // Where the game keeps its stores: the desktop's default data folder, as HOME is set here.
  const DATA_DIR = '/home/web_user/.local/share/quarnwick';
  const overlay = document.getElementById('start');
  const statusLine = document.getElementById('status');
  const play = document.getElementById('play');
  const canvas = document.getElementById('canvas');
  const status = text => { statusLine.textContent = text; };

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
  document.addEventListener('visibilitychange', () => { if (document.visibilityState === 'hidden') save(); });
  window.addEventListener('pagehide', save);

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
    if (text.startsWith('[info] ')) console.log(text);
    else if (text.startsWith('[error] ')) console.error(text);
    else console.warn(text);
  }

  let started = false;
  function start() {
    if (started) return;
    started = true;
    overlay.hidden = true;
    listenToMotion();
    canvas.focus();
    // Inside the tap: the sound the game opens now may play at once.
    callMain(commandLine());
  }

  window.Module = {
    canvas,
    noInitialRun: true,
    print: text => console.log(text),
    printErr,
    preRun: [mountStores],
    setStatus: text => { if (text) status(text); },
    qwStorageWritten: () => {
      if (!timer) timer = setTimeout(() => { timer = 0; save(); }, 50);
    },
    onRuntimeInitialized: () => {
      status('');
      play.disabled = false;
      play.focus();
    },
  };
  window.addEventListener('error', e => console.error('page: ' + e.message));
  play.addEventListener('click', start);
  overlay.hidden = false;
})();
