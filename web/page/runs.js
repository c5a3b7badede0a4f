'use strict';
// Recorded runs in the page: ?replay=best|last|last-N|FILE watches a run, ?race=... races its
// ghost; a kept run can be shared as a download; a run file picked or dropped on the page opens
// as a ghost to race or a replay to watch. The game itself checks every file and says why it
// refuses one; the page shows that line. A replay plays from a throwaway folder of the game's,
// so the player's stores are never written by one.
(function () {
  const DATA_DIR = '/home/web_user/.local/share/quarnwick';  // as in page.js
  const RUNS = DATA_DIR + '/runs';
  const SHARED = '/tmp/shared.qwrun';
  const SHARED_KEY = 'qwSharedRun';  // a shared run carried across the reload that opens it
  const MAX_BYTES = 16 * 1024 * 1024;  // as the game reads at most
  const page = window.qwPage;
  const $ = id => document.getElementById(id);
  const query = new URLSearchParams(location.search);
  const mode = query.has('replay') ? 'replay' : query.has('race') ? 'race' : null;
  // What plays: from the query, or a run opened on the start card.
  let current = mode ? { kind: mode, source: query.get(mode) } : null;
  let lastError = '';

  const exists = path => { try { FS.stat(path); return true; } catch (e) { return false; } };
  // "best", "last" (the newest kept), "last-1" .. "last-5": the file in the stores, if kept.
  function keptFile(which) {
    if (which === 'last') {
      for (let age = 1; age <= 5; ++age) if (exists(`${RUNS}/last-${age}.qwrun`)) return `${RUNS}/last-${age}.qwrun`;
      return null;
    }
    if (!/^(best|last-[1-5])$/.test(which)) return null;
    return exists(`${RUNS}/${which}.qwrun`) ? `${RUNS}/${which}.qwrun` : null;
  }

  // What the header says, enough to name and describe a run; the game checks the rest. Throws
  // for a file that is no run at all.
  function describe(bytes) {
    let at = 0;
    const need = n => { if (at + n > bytes.length) throw new Error('the file is cut short'); };
    const u8 = () => { need(1); return bytes[at++]; };
    const skip = n => { need(n); at += n; };
    const v = () => {
      for (let value = 0, scale = 1, i = 0; i < 8; ++i, scale *= 128) {
        const b = u8();
        value += (b & 0x7f) * scale;
        if (!(b & 0x80)) return value;
      }
      throw new Error('the file is damaged');
    };
    const text = () => { const n = v(); need(n); const t = new TextDecoder().decode(bytes.subarray(at, at + n)); at += n; return t; };
    if (bytes.length < 6 || String.fromCharCode(...bytes.subarray(0, 5)) !== 'QWRUN') throw new Error('not a Quarnwick run');
    at = 5;
    const format = u8();
    if (format !== 2) return { format };
    const version = text();
    skip(16); text(); skip(17); v(); v(); v();
    for (let n = v(), i = 0; i < n; ++i) { u8(); text(); if (u8() === 0) v(); else text(); }
    skip(8);
    for (let n = v(), i = 0; i < n; ++i) {
      const kind = u8();
      if (kind === 3) v(); else if (kind === 4) skip(4); else if (kind === 5) skip(8); else if (kind >= 6) text();
    }
    v(); v();
    const clock = u8();
    for (let i = 0; i < 4; ++i) if (clock & (1 << i)) skip(8);
    if (clock & 16) skip(4);
    const z = v();
    const height = z % 2 ? -(z + 1) / 2 : z / 2;
    return { format, version, height, frames: v() };
  }
  const duration = frames => {
    const s = Math.round(frames / 30);
    return `${Math.floor(s / 60)}:${String(s % 60).padStart(2, '0')}`;
  };
  function summary(info) {
    if (info.frames === undefined) return 'A run recorded by another version of the game.';
    return `A climb to ${info.height} m, ${duration(info.frames)} long.`;
  }

  // The dialog: a title, a line and the buttons that fit.
  const dialog = $('run-dialog');
  const buttons = { race: $('run-race'), watch: $('run-watch'), play: $('run-play'), back: $('run-back') };
  let actions = {};
  function show(title, text, offered) {
    $('run-title').textContent = title;
    $('run-text').textContent = text;
    actions = offered;
    for (const [name, button] of Object.entries(buttons)) button.hidden = !offered[name];
    if (offered.label) for (const [name, label] of Object.entries(offered.label)) buttons[name].textContent = label;
    dialog.hidden = false;
    const first = Object.keys(buttons).find(name => offered[name]);
    if (first) buttons[first].focus();
  }
  for (const [name, button] of Object.entries(buttons)) {
    button.addEventListener('click', () => { const act = actions[name]; if (act) act(); });
  }
  const hide = () => { dialog.hidden = true; };
  const go = search => { location.href = location.pathname + search; };
  const playOn = () => go('');
  function refuse(why) {
    const text = why.replace(/^--replay: /, '').replace(/^\/[^:]*\.qwrun: /, '');
    show('This run cannot be played here', text.charAt(0).toUpperCase() + text.slice(1) + '.', { play: playOn });
    page.runMessage = text;
  }

  // Opens a run's bytes as a replay or a ghost: straight away from this tap before the game has
  // started, else through a reload that carries the bytes.
  function open(kind, bytes) {
    hide();
    let carried = true;
    try {
      let binary = '';
      for (let i = 0; i < bytes.length; i += 0x8000) binary += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
      sessionStorage.setItem(SHARED_KEY, btoa(binary));
    } catch (e) {
      carried = false;
    }
    if (!page.main) {
      current = { kind, source: carried ? 'shared' : '' };
      FS.writeFile(SHARED, bytes);
      announce(kind, 'a shared run');
      page.start(argsFor(kind, SHARED, []));
      return;
    }
    if (!carried) { refuse('the browser has no room to carry it over'); return; }
    go(`?${kind}=shared`);
  }
  function choose(name, bytes) {
    let info;
    try {
      if (bytes.length > MAX_BYTES) throw new Error('larger than any run');
      info = describe(bytes);
    } catch (e) {
      refuse(`${name}: ${e.message}`);
      return;
    }
    show('A run to race or watch', `${name}: ${summary(info)}`, {
      race: () => open('race', bytes), watch: () => open('replay', bytes), back: hide,
      label: { race: 'Race its ghost', watch: 'Watch it' },
    });
  }
  function openFile(file) {
    if (!file) return;
    file.arrayBuffer().then(b => choose(file.name, new Uint8Array(b)), e => refuse(`${file.name}: ${e.message}`));
  }

  // The command line for a run to watch or race: the file, or the kept run in the stores.
  function argsFor(kind, file, rest) {
    return kind === 'replay' ? [...rest, '--replay', file] : [...rest, file];
  }
  function resolve(which) {
    if (which !== 'shared') return keptFile(which) || which;
    const carried = sessionStorage.getItem(SHARED_KEY);
    if (carried === null) return null;
    FS.writeFile(SHARED, Uint8Array.from(atob(carried), c => c.charCodeAt(0)));
    return SHARED;
  }
  function announce(kind, what) {
    if (kind !== 'replay') return;
    $('replay-what').textContent = `Replay of ${what}`;
    $('replay-badge').hidden = false;
  }
  const described = which => which === 'shared' ? 'a shared run' : which === 'best' ? 'your best run'
    : which.startsWith('last') ? 'your last run' : which.replace(/^.*\//, '');

  // Downloads a kept run under a name that says what it is.
  function downloadRun(which) {
    const file = keptFile(which);
    if (!file) return null;
    const bytes = FS.readFile(file);
    let name = `quarnwick-${which}`;
    try { name += `-${describe(bytes).height}m`; } catch (e) { /* named without its height */ }
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    link.download = `${name}.qwrun`;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
    return link.download;
  }
  page.downloadRun = downloadRun;

  const picker = $('run-file');
  picker.addEventListener('change', () => { openFile(picker.files[0]); picker.value = ''; });
  $('open-run').addEventListener('click', () => picker.click());
  $('watch-best').addEventListener('click', () => go('?replay=best'));
  $('share-best').addEventListener('click', () => downloadRun('best'));
  $('share-last').addEventListener('click', () => downloadRun('last'));
  $('replay-exit').addEventListener('click', playOn);

  // A run dropped anywhere on the page, before or during play.
  const hint = $('drop-hint');
  const carriesFiles = e => e.dataTransfer && Array.from(e.dataTransfer.types || []).includes('Files');
  document.addEventListener('dragover', e => {
    if (!carriesFiles(e)) return;
    e.preventDefault();
    hint.hidden = false;
  });
  document.addEventListener('dragleave', e => { if (!e.relatedTarget) hint.hidden = true; });
  document.addEventListener('drop', e => {
    if (!carriesFiles(e)) return;
    e.preventDefault();
    hint.hidden = true;
    openFile(e.dataTransfer.files[0]);
  });

  window.qwRuns = {
    // The runtime and the stores are there: offer what is kept.
    ready() {
      const best = !!keptFile('best'), last = !!keptFile('last');
      $('watch-best').hidden = !best;
      $('share-best').hidden = !best;
      $('share-last').hidden = !last;
      $('kept-runs').hidden = !!mode;
      if (mode) $('play').textContent = mode === 'replay' ? 'Watch the replay' : 'Race the ghost';
    },
    // ?replay=X and ?race=X on the game's command line; null when there is nothing to start.
    commandLine(args) {
      if (!mode) return args;
      const at = args.indexOf('--' + mode);
      const rest = args.filter((_, i) => i !== at && i !== at + 1);
      const source = current.source;
      if (/^(best|last(-[1-5])?)$/.test(source) && !keptFile(source)) {
        refuse(`no ${source} run is kept yet: play one first`);
        return null;
      }
      const file = resolve(source);
      if (file === null) {
        refuse('the shared run is no longer here: open it again');
        return null;
      }
      announce(mode, described(source));
      return argsFor(mode, file, rest);
    },
    heard(text) {
      if (text.startsWith('quarnwick: ') && !text.startsWith('quarnwick: stopped')) lastError = text.slice(11);
    },
    // The game refused its command line (a bad run file among it): say why.
    started(status) {
      if (status === 0) return;
      $('replay-badge').hidden = true;
      refuse(lastError || `the game stopped (status ${status})`);
    },
    // The frames are over: after a replay, what next.
    ended() {
      $('replay-badge').hidden = true;
      if (lastError) { refuse(lastError); return; }
      if (!current || current.kind !== 'replay') return;
      // Again, or as a ghost: a shared run or a kept one (a file of the page's own is gone by then).
      const source = current.source;
      const again = source === 'shared' || keptFile(source);
      const to = kind => again ? () => go(`?${kind}=${encodeURIComponent(source)}`) : null;
      show('The replay is over', `That was ${described(source || 'shared')}.`, {
        watch: to('replay'), race: to('race'), play: playOn,
        label: { watch: 'Watch it again', race: 'Race its ghost' },
      });
      page.runMessage = 'ended';
    },
  };
})();
