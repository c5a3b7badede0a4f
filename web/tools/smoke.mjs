// The browser smoke test: serve the build on loopback, play an autoplay run in headless
// Chromium through the DevTools protocol, and hold it against the desktop headless run.
//   node web/tools/smoke.mjs --web DIR --desktop BINARY --out DIR [--frames N] [--seed S]
import { execFileSync, spawn } from 'node:child_process';
import { cpSync, existsSync, mkdtempSync, mkdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { gzipSync } from 'node:zlib';
import { dirname, join } from 'node:path';
import { launch, openTab, sleep, until, visit } from './browser.mjs';
import { serve } from './serve.mjs';
import { blackBars, cells, distinctColours, readPng } from './png.mjs';

const args = process.argv.slice(2);
const opt = (name, fallback) => { const i = args.indexOf(name); return i >= 0 ? args[i + 1] : fallback; };
const webDir = opt('--web'), desktop = opt('--desktop'), outDir = opt('--out');
const frames = Number(opt('--frames', '3000')), seed = opt('--seed', '3');
const runQuery = `scene=sc_inGame&autoplay&seed=${seed}&frames=${frames}&report`;
const dumpFile = '/tmp/qw-smoke-dump.json';
const shortQuery = 'scene=sc_inGame&frames=10';
const timingFields = ['update_us_mean', 'update_us_max', 'update_us_p99', 'allocs_per_frame',
                      'frame_ms_mean', 'frame_ms_sd', 'frame_ms_max', 'launch_ms'];
// Added when a window began measuring its scene changes: 0 headless, and not a result to compare.
timingFields.push('frame_ms_switch');
mkdirSync(outDir, { recursive: true });

let passed = 0, failed = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (ok) ++passed; else ++failed;
}

function reportOf(tab) {
  for (const line of tab.console) {
    if (!line.text.startsWith('{')) continue;
    try {
      const r = JSON.parse(line.text);
      if (r.frames !== undefined) return r;
    } catch { /* not the report */ }
  }
  return null;
}

function withoutTiming(report) {
  const r = { ...report };
  for (const f of timingFields) delete r[f];
  return r;
}

// The figures of the smoke test before this one (the last figures.json written here), if any.
function readPrevious(file) {
  try { return JSON.parse(readFileSync(file, 'utf8')); } catch { return null; }
}

// The browser's figures as bench rows, beside those of the run before and the budget.
function printFigureRows(now, before) {
  const ratio = f => f && f.desktop_update_us_mean > 0 ? f.update_us_mean / f.desktop_update_us_mean : undefined;
  const rows = [
    ['browser: wasm size', f => f?.wasm_bytes / 1e6, 'MB', '<= 3'],
    ['browser: wasm gzipped', f => f?.wasm_gzip_bytes / 1e6, 'MB', '<= 1'],
    ['browser: page start to first frame', f => f?.first_frame_ms, 'ms', '<= 500'],
    ['browser: worst frame interval', f => f?.frame_ms_max, 'ms', '<= 50'],
    ['browser: worst frame at the game\'s pace', f => f?.paced_frame_ms_max, 'ms', '<= 50'],
    ['browser: update mean', f => f?.update_us_mean, 'us', ''],
    ['browser: worst update', f => f?.update_us_max, 'us', ''],
    ['desktop: update mean', f => f?.desktop_update_us_mean, 'us', ''],
    ['browser: update cost over the desktop\'s', ratio, 'x', '<= 2'],
    ['browser: update mean, first load', f => f?.first_load_update_us_mean, 'us', ''],
  ];
  const shown = v => (typeof v === 'number' && Number.isFinite(v) ? v.toFixed(v < 10 ? 2 : 1) : '-').padStart(9);
  console.log(`bench ${'figure'.padEnd(40)} ${'before'.padStart(9)} ${'now'.padStart(9)}  unit  budget`);
  for (const [name, get, unit, budget] of rows)
    console.log(`bench ${name.padEnd(40)} ${shown(get(before))} ${shown(get(now))}  ${unit.padEnd(4)}  ${budget}`);
}

// Our game-services server on a free loopback port, from the desktop build beside the game; its
// address once it says it listens, or null when it is not built.
function startServicesServer(dir) {
  const binary = join(dirname(desktop), 'server', 'quarnwick-services');
  if (!existsSync(binary)) return Promise.resolve(null);
  const proc = spawn(binary, ['--listen', '127.0.0.1:0', '--database', `sqlite:${join(dir, 'services.db')}`],
                     { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise(ok => {
    let said = '';
    proc.stdout.on('data', d => {
      said += d;
      const m = said.match(/listening on [^:]+:(\d+)/);
      if (m) ok({ proc, url: `http://127.0.0.1:${m[1]}` });
    });
    proc.once('exit', () => ok(null));
  });
}

// The offline score queue: a run that ends while the page's game-services server is down keeps its
// score in the page's stores, the board says "Offline", and once a real server (its real verifier,
// a configuration letting only this page's origin in) is up on that address, a reload sends the
// score there, where it counts once. Bounded to a minute; skipped without the server's binaries.
async function checkOfflineQueue(cdp) {
  const binary = join(dirname(desktop), 'server', 'quarnwick-services');
  const verifier = join(dirname(desktop), 'quarnwick-verify');
  if (!existsSync(binary) || !existsSync(verifier)) {
    console.log(`skip the offline score queue: no ${existsSync(binary) ? verifier : binary} (the desktop build's server)`);
    return;
  }
  const deadline = Date.now() + 60000;
  const left = () => Math.max(1, (deadline - Date.now()) / 1000);
  // An origin of its own, so that its stores are apart from the other checks'.
  const pageServer = await serve(webDir);
  const origin = `http://127.0.0.1:${pageServer.address().port}`;
  // A port nothing listens on, until the server below takes it.
  const port = await new Promise(ok => {
    const probe = createServer().listen(0, '127.0.0.1', () => { const p = probe.address().port; probe.close(() => ok(p)); });
  });
  const services = `http://127.0.0.1:${port}`;
  const dir = mkdtempSync(join(tmpdir(), 'qw-queue-'));
  const tab = await openTab(cdp);
  let proc = null;
  try {
    const query = `services=${encodeURIComponent(services)}`;
    // The bunny stops launching at frame 900 and falls; the dialog is declined, the score reported.
    await visit(tab, `${origin}/?scene=sc_inGame&autoplay&autoplay-continue=decline&seed=2&frames=2400&report&${query}` +
      '&script=/tmp/qw-fall.json', () => tab.eval(`FS.writeFile('/tmp/qw-fall.json', JSON.stringify({ steps: [{ frame: 900,
        set: { target: '#scr_player', component: 'scr_player', field: 'speedLaunchY', value: 0 } }] }))`));
    const played = await until('the offline run\'s report', () => reportOf(tab), left());
    // The leaderboard screen from the menu, with the server still away.
    const offlineLine = 'leaderboard screen qw_lb_highscores: offline';
    await visit(tab, `${origin}/?scene=sc_menu&${query}&script=/tmp/qw-board.json`, () => tab.eval(
      `FS.writeFile('/tmp/qw-board.json', JSON.stringify({ steps: [{ frame: 60,
        call: { target: '#scr_services', component: 'scr_services', method: 'ShowLaderboard' } }] }))`));
    const offline = await until('the board to say it is offline', () => tab.console.some(l => l.text.includes(offlineLine)),
      left()).catch(() => false);
    await sleep(300);
    writeFileSync(join(outDir, 'queue-offline-board.png'),
      Buffer.from((await tab.send('Page.captureScreenshot', { format: 'png' })).data, 'base64'));
    // The browser reports each fetch to a closed port; nothing else may go wrong.
    const unexpected = tab.errors.filter(e => !e.includes('ERR_CONNECTION_REFUSED'));
    check(played.falls === 1 && played.highScore > 0 && offline && unexpected.length === 0,
      `with the server of ?services= down a run ends (height ${played.highScore}) and the board says "Offline"` +
        (unexpected.length ? ': ' + unexpected.join(' | ') : ''));
    tab.errors.length = 0;
    await tab.eval('new Promise(ok => FS.syncfs(false, () => ok(true)))');

    const config = join(dir, 'services.json');
    writeFileSync(config, JSON.stringify({ listen: `127.0.0.1:${port}`, database: `sqlite:${join(dir, 'services.db')}`,
      allowedOrigins: [origin], verifier: { binary: verifier, workers: 1 } }));
    proc = spawn(binary, ['--config', config], { stdio: ['ignore', 'pipe', 'inherit'] });
    let waited = null;
    const listening = await new Promise(ok => {
      let said = '';
      proc.stdout.on('data', d => { said += d; if (said.includes('listening on')) ok(true); });
      proc.once('exit', () => ok(false));
      waited = setTimeout(() => ok(false), left() * 1000);
    });
    clearTimeout(waited);
    if (!listening) throw new Error(`quarnwick-services did not start on port ${port}`);
    const board = async () => (await fetch(`${services}/v1/leaderboard?top=10`)).json();
    // A launch through the logo signs in and sends what waited.
    await visit(tab, `${origin}/?scene=sc_logo&${query}`);
    const rows = await until('the queued score on the server', async () => {
      const b = await board();
      return b.length > 0 ? b : null;
    }, left());
    const accepted = `game services: score ${played.highScore} accepted`;
    await until('the page to hear the score accepted', () => tab.console.some(l => l.text.includes(accepted)), left())
      .catch(() => {});
    const heard = tab.console.some(l => l.text.includes(accepted));
    // Once: a further launch, to the board, sends nothing again and shows the score there.
    const onBoard = `leaderboard screen qw_lb_highscores: best ${played.highScore} by`;
    await visit(tab, `${origin}/?scene=sc_menu&${query}&script=/tmp/qw-board.json`, () => tab.eval(
      `FS.writeFile('/tmp/qw-board.json', JSON.stringify({ steps: [{ frame: 60,
        call: { target: '#scr_services', component: 'scr_services', method: 'ShowLaderboard' } }] }))`));
    const shown = await until('the board with the score', () => tab.console.some(l => l.text.includes(onBoard)),
      left()).catch(() => false);
    await sleep(Math.min(2000, left() * 1000));
    writeFileSync(join(outDir, 'queue-online-board.png'),
      Buffer.from((await tab.send('Page.captureScreenshot', { format: 'png' })).data, 'base64'));
    const after = await board();
    const metrics = await (await fetch(`${services}/v1/metrics`)).json();
    check(rows.length === 1 && rows[0].score === played.highScore && heard && shown && after.length === 1 &&
      metrics.replaysChecked === 1 && metrics.replaysRejected === 0 && tab.errors.length === 0,
      `the queued score reaches the server once it is up, replayed there and counted once ` +
        `(${JSON.stringify(after)}, ${metrics.replaysChecked} replay checked)` +
        (tab.errors.length ? ': ' + tab.errors.join(' | ') : ''));
  } catch (e) {
    // Its own failure, not the end of the other checks.
    check(false, `the offline score queue: ${e.message}`);
  } finally {
    await tab.send('Page.close').catch(() => {});
    if (proc && proc.exitCode === null) {
      const gone = new Promise(ok => proc.once('exit', ok));
      proc.kill('SIGTERM');
      await Promise.race([gone, sleep(5000)]);
      if (proc.exitCode === null) proc.kill('SIGKILL');
    }
    pageServer.close();
    rmSync(dir, { recursive: true, force: true });
  }
}

// Recorded runs: a run recorded in the browser is the desktop's byte for byte and replays there to
// the same dump, a desktop run replays in the browser to its dump, and a replay writes none of the
// stores. Then the page's side: a kept run watched by name, a damaged file refused with the game's
// reason, a run opened from the file picker and from a drop, a kept run downloaded.
async function checkRecordedRuns(cdp, mainTab) {
  // An origin of its own: its stores are apart from the other checks'.
  const runsServer = await serve(webDir);
  const base = `http://127.0.0.1:${runsServer.address().port}/`;
  const RUNS = '/home/web_user/.local/share/quarnwick/runs';
  const dir = mkdtempSync(join(tmpdir(), 'qw-runs-'));
  const crossQuery = `scene=sc_inGame&autoplay&seed=9&frames=1200&now=2026-05-01T10:00:00`;
  const asArgs = query => query.split('&').flatMap(p => {
    const [k, v] = p.split('='); return v === undefined ? [`--${k}`] : [`--${k}`, v];
  });
  const readBrowser = (tab, file) => tab.eval(`(() => { const b = FS.readFile('${file}'); let s = '';
    for (let i = 0; i < b.length; i += 0x8000) s += String.fromCharCode(...b.subarray(i, i + 0x8000));
    return btoa(s); })()`).then(b64 => Buffer.from(b64, 'base64'));
  const writeBrowser = (tab, file, bytes) => tab.eval(
    `FS.writeFile('${file}', Uint8Array.from(atob('${bytes.toString('base64')}'), c => c.charCodeAt(0)))`);
  const fileThere = (tab, file) => tab.eval(`(() => { try { FS.stat('${file}'); return true; } catch (e) { return false; } })()`);
  // Every file of the stores with its bytes, to hold against a later look.
  const stores = tab => tab.eval(`(() => { const all = {}; const walk = d => { for (const n of FS.readdir(d)) {
    if (n === '.' || n === '..') continue; const p = d + '/' + n; if (FS.isDir(FS.stat(p).mode)) walk(p);
    else all[p] = Array.from(FS.readFile(p)).join(','); } }; walk('/home/web_user/.local/share/quarnwick');
    return JSON.stringify(all); })()`);
  const shoot = async (tab, name) => writeFileSync(join(outDir, name),
    Buffer.from((await tab.send('Page.captureScreenshot', { format: 'png' })).data, 'base64'));
  // Loads the page up to its start card, without the tap.
  const openPage = async (tab, url) => {
    tab.console.length = 0;
    await tab.send('Page.navigate', { url });
    await until('the page to be ready', () => tab.eval(
      "document.getElementById('play') !== null && !document.getElementById('play').disabled"), 60);
  };
  const dialogText = tab => tab.eval(`document.getElementById('run-dialog').hidden ? '' :
    document.getElementById('run-title').textContent + ' | ' + document.getElementById('run-text').textContent`);

  // The desktop's run and its file.
  const data = join(dir, 'desktop');
  const desktopDump = join(dir, 'desktop.json');
  const desktopReport = JSON.parse(execFileSync(desktop,
    ['--headless', ...asArgs(crossQuery), '--data-dir', data, '--dump', desktopDump, '--report'],
    { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] }).trim().split('\n').pop());
  const desktopFile = join(data, 'runs', 'last-1.qwrun');
  const desktopBytes = readFileSync(desktopFile);

  // The browser's, of the same options, in a profile of its own.
  const tab = await openTab(cdp);
  await visit(tab, `${base}?${crossQuery}&dump=/tmp/qw-cross.json`);
  await until('the browser run\'s dump', () => fileThere(tab, '/tmp/qw-cross.json'), 120);
  const browserBytes = await readBrowser(tab, `${RUNS}/last-1.qwrun`);
  const browserDump = await tab.eval(`FS.readFile('/tmp/qw-cross.json', { encoding: 'utf8' })`);
  check(browserBytes.equals(desktopBytes),
    `a run recorded in the browser is the desktop's, byte for byte (${browserBytes.length} and ${desktopBytes.length} bytes)`);
  const browserFile = join(dir, 'browser.qwrun');
  writeFileSync(browserFile, browserBytes);
  const onDesktop = join(dir, 'browser-on-desktop.json');
  execFileSync(desktop, ['--headless', '--replay', browserFile, '--dump', onDesktop], { stdio: 'ignore' });
  // Each side's dump also holds what only it draws (effects, the page's frame), so a replay is held
  // against the run of the same options on its own side, and the reports across the two.
  check(readFileSync(onDesktop, 'utf8') === readFileSync(desktopDump, 'utf8'),
    'the browser\'s run replays on the desktop to the desktop run\'s dump');

  // The desktop's run played back in the browser: the same dump, and the stores as they were.
  let before = '';
  await visit(tab, `${base}?replay=/tmp/qw-desktop.qwrun&frames=1200&dump=/tmp/qw-replayed.json&report`, async () => {
    await writeBrowser(tab, '/tmp/qw-desktop.qwrun', desktopBytes);
    before = await stores(tab);
  });
  await until('the replay\'s dump', () => fileThere(tab, '/tmp/qw-replayed.json'), 120);
  const replayed = await tab.eval(`FS.readFile('/tmp/qw-replayed.json', { encoding: 'utf8' })`);
  const replayReport = await until('the replay\'s report', () => reportOf(tab), 30);
  // A pooled effect stays up while its sound plays, and in the browser sound plays on the page's
  // clock, not the game's: those objects aside, the dumps are the same.
  const withoutEffects = text => {
    const dump = JSON.parse(text);
    const pools = dump.objects.filter(o => o.components && o.components.PooledEffect).map(o => o.path);
    dump.objects = dump.objects.filter(o => !pools.some(p => o.path === p || o.path.startsWith(p + '/')));
    return JSON.stringify(dump);
  };
  check(replayed === browserDump || withoutEffects(replayed) === withoutEffects(browserDump),
    `a desktop run replays in the browser to the browser run's dump${replayed === browserDump ? '' : ' (the sounding effects aside)'}`);
  check(JSON.stringify(withoutTiming({ ...replayReport, recordedBytes: 0 })) ===
    JSON.stringify(withoutTiming({ ...desktopReport, recordedBytes: 0 })),
    `the browser's replay of it reports what the desktop run did (${replayReport.score} m, ${replayReport.landings} landings)`);
  await sleep(300);
  check(before.length > 2 && (await stores(tab)) === before && tab.errors.length === 0,
    `a replay in the browser writes none of the stores${tab.errors.length ? ': ' + tab.errors.join(' | ') : ''}`);
  await until('the page\'s word that the replay is over', () => tab.eval("qwPage.runMessage === 'ended'"), 30);
  await shoot(tab, 'replay-over.png');

  // A kept run by its name, and a damaged file refused with the game's own reason.
  await visit(tab, `${base}?replay=best&frames=90&report`);
  const keptReport = await until('the kept run\'s replay', () => reportOf(tab), 60);
  check(keptReport.frames === 90 && keptReport.recordedBytes === 0 && tab.errors.length === 0,
    `?replay=best watches the best run kept in the browser (${keptReport.frames} frames)`);
  // The kept best raced as a ghost: the run plays beside it as any run does.
  await visit(tab, `${base}?race=best&scene=sc_inGame&autoplay&seed=4&frames=240&report`);
  const raced = await until('the race\'s report', () => reportOf(tab), 60);
  check(raced.frames === 240 && raced.landings > 0 && tab.errors.length === 0,
    `?race=best races the kept best run's ghost (${raced.landings} landings)`);
  await shoot(tab, 'race-ghost.png');
  for (const [what, bytes, says] of [
    ['another format', Buffer.from('QWRUN\x01\x05', 'latin1'), 'format version 1'],
    ['cut short', desktopBytes.subarray(0, desktopBytes.length - 5), 'cut short'],
  ]) {
    await visit(tab, `${base}?replay=/tmp/qw-bad.qwrun`, () => writeBrowser(tab, '/tmp/qw-bad.qwrun', bytes));
    const said = await until(`the refusal of a run ${what}`, () => dialogText(tab), 30);
    check(said.startsWith('This run cannot be played here') && said.toLowerCase().includes(says) &&
      tab.errors.length === 0,
      `a run file ${what} is refused on the page with the reason (${said})`);
  }
  await shoot(tab, 'run-refused.png');
  await visit(tab, `${base}?race=last-5`);
  const notKept = await until('the word that no such run is kept', () => dialogText(tab), 30);
  check(notKept === 'This run cannot be played here | No last-5 run is kept yet: play one first.' &&
    tab.errors.length === 0, `a kept run asked for that is not there is named on the page (${notKept})`);

  // The start card offers the kept runs; one downloads as a file named for what it is.
  await openPage(tab, base);
  const offered = await tab.eval("['watch-best', 'share-best', 'share-last', 'open-run'].every(id => !document.getElementById(id).hidden)");
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: dir, eventsEnabled: true });
  const name = await tab.eval("qwPage.downloadRun('best')");
  const downloaded = join(dir, name || 'none');
  await until('the download', () => { try { return readFileSync(downloaded).length > 0; } catch { return false; } }, 30);
  check(offered && /^quarnwick-best-\d+m\.qwrun$/.test(name) &&
    readFileSync(downloaded).equals(await readBrowser(tab, `${RUNS}/best.qwrun`)),
    `the kept best run downloads as ${name}, the stored file's bytes`);
  await shoot(tab, 'runs-card.png');

  // A file from the picker, then one dropped on the page: each offers the race and the replay.
  const { root } = await tab.send('DOM.getDocument', {});
  const { nodeId } = await tab.send('DOM.querySelector', { nodeId: root.nodeId, selector: '#run-file' });
  await tab.send('DOM.setFileInputFiles', { nodeId, files: [desktopFile] });
  const picked = await until('the dialog for the picked run', () => dialogText(tab), 30);
  check(/^A run to race or watch \| last-1\.qwrun: A climb to \d+ m, 0:40 long\.$/.test(picked),
    `a run from the file picker is offered to race or watch (${picked})`);
  await shoot(tab, 'run-opened.png');
  await tab.eval("document.getElementById('run-back').click()");
  await tab.eval(`(() => { const dt = new DataTransfer();
    dt.items.add(new File([Uint8Array.from(atob('${browserBytes.toString('base64')}'), c => c.charCodeAt(0))], 'browser.qwrun'));
    for (const type of ['dragover', 'drop'])
      document.body.dispatchEvent(new DragEvent(type, { dataTransfer: dt, bubbles: true, cancelable: true }));
    return true; })()`);
  const dropped = await until('the dialog for the dropped run', () => dialogText(tab), 30);
  check(dropped.startsWith('A run to race or watch | browser.qwrun'), `a run dropped on the page is offered too (${dropped})`);
  // Watching it: the replay plays at the game's pace under its badge.
  await tab.eval("document.getElementById('run-watch').click()");
  await sleep(3000);
  const badge = await tab.eval("document.getElementById('replay-badge').hidden ? '' : document.getElementById('replay-what').textContent");
  check(badge === 'Replay of a shared run' && tab.errors.length === 0,
    `the dropped run plays as a replay (${badge})${tab.errors.length ? ': ' + tab.errors.join(' | ') : ''}`);
  await shoot(tab, 'replay-playing.png');

  // The same on a phone's screen.
  const phone = await openTab(cdp, { width: 390, height: 844 });
  await openPage(phone, base);
  await shoot(phone, 'phone-runs-card.png');
  const phoneRoot = (await phone.send('DOM.getDocument', {})).root;
  const input = await phone.send('DOM.querySelector', { nodeId: phoneRoot.nodeId, selector: '#run-file' });
  await phone.send('DOM.setFileInputFiles', { nodeId: input.nodeId, files: [desktopFile] });
  await until('the phone\'s dialog', () => dialogText(phone), 30);
  await shoot(phone, 'phone-run-opened.png');
  await phone.eval("document.getElementById('run-watch').click()");
  await sleep(3000);
  await shoot(phone, 'phone-replay-playing.png');
  // Gone again, and the other checks' tab in front: a tab behind draws no frames.
  for (const t of [tab, phone]) await t.send('Page.close');
  await mainTab.send('Page.bringToFront');
  runsServer.close();
  rmSync(dir, { recursive: true, force: true });
}

// A run of the menu in a fresh tab, set up by `prepare`; its dumps at the frames given.
async function menuDumps(cdp, base, query, dumpFrames, prepare = async () => {}) {
  const tab = await openTab(cdp);
  await prepare(tab);
  const steps = dumpFrames.map(f => ({ frame: f, dump: `/tmp/qw-look-${f}.json` }));
  await visit(tab, `${base}?scene=sc_menu&${query}script=/tmp/qw-look.json`, () => tab.eval(
    `FS.writeFile('/tmp/qw-look.json', JSON.stringify(${JSON.stringify({ steps })}))`));
  const dumps = [];
  for (const f of dumpFrames) {
    const file = `/tmp/qw-look-${f}.json`;
    await until(`the dump at frame ${f}`, () => tab.eval(
      `(() => { try { FS.stat('${file}'); return true; } catch (e) { return false; } })()`), 60);
    dumps.push(JSON.parse(await tab.eval(`FS.readFile('${file}', { encoding: 'utf8' })`)));
  }
  const errors = tab.errors.slice();
  await tab.send('Page.navigate', { url: 'about:blank' });
  return { dumps, errors };
}

async function checkLanguagesAndMotion(cdp, base) {
  const asked = await menuDumps(cdp, base, 'language=de&', [20]);
  check(asked.dumps[0].language === 'de' && asked.errors.length === 0,
    `?language=de draws the game in German (${asked.dumps[0].language})`);

  // A German browser, and no language chosen in the game's settings.
  const german = await menuDumps(cdp, base, '', [20], async tab => {
    const { userAgent } = await tab.send('Browser.getVersion');
    await tab.send('Emulation.setUserAgentOverride', { userAgent, acceptLanguage: 'de-DE,de' });
  });
  const stored = Object.keys(german.dumps[0].prefs).filter(k => k.toLowerCase().includes('language'));
  check(german.dumps[0].language === 'de' && stored.length === 0 && german.errors.length === 0,
    `a German browser gets German with no setting stored (${german.dumps[0].language}, stored ${JSON.stringify(stored)})`);

  // The title breathes and the menu's scenery sways; with less motion asked for, they hold still.
  const titleScale = d => JSON.stringify(d.objects.find(o => o.path === 'Canvas/title').localScale);
  const moving = await menuDumps(cdp, base, '', [40, 52]);
  const still = await menuDumps(cdp, base, '', [40, 52], tab => tab.send('Emulation.setEmulatedMedia', {
    features: [{ name: 'prefers-reduced-motion', value: 'reduce' }] }));
  check(titleScale(moving.dumps[0]) !== titleScale(moving.dumps[1]) &&
    titleScale(still.dumps[0]) === titleScale(still.dumps[1]) && still.errors.length === 0,
    `prefers-reduced-motion stills the breathing title (${titleScale(moving.dumps[0])} to ${titleScale(moving.dumps[1])}` +
      ` without, ${titleScale(still.dumps[0])} to ${titleScale(still.dumps[1])} with)`);
}

const server = await serve(webDir);
let appServer = null;
const base = `http://127.0.0.1:${server.address().port}/`;
const profile = mkdtempSync(join(tmpdir(), 'qw-chromium-'));
let cdp = launch(profile);
try {
  // The desktop's headless runs of the same options, one data folder for all: the long run's
  // report and last frame, then the stores as each later short run finds and leaves them.
  const data = mkdtempSync(join(tmpdir(), 'qw-desktop-'));
  const desktopShot = join(outDir, 'desktop.png');
  const desktopDump = join(data, 'dump.json');
  const desktopRun = (query, extra) => execFileSync(desktop, ['--headless', ...query.split('&').flatMap(p => {
    const [k, v] = p.split('='); return v === undefined ? [`--${k}`] : [`--${k}`, v];
  }), '--data-dir', data, '--dump', desktopDump, ...extra], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] });
  const out = desktopRun(runQuery, ['--screenshot', desktopShot]);
  const desktopReport = JSON.parse(out.trim().split('\n').pop());
  const desktopPrefs = [JSON.parse(readFileSync(desktopDump, 'utf8')).prefs];
  for (let i = 0; i < 2; ++i) {
    desktopRun(shortQuery, []);
    desktopPrefs.push(JSON.parse(readFileSync(desktopDump, 'utf8')).prefs);
  }
  rmSync(data, { recursive: true, force: true });
  const samePrefs = (a, b) => JSON.stringify(Object.entries(a).sort()) === JSON.stringify(Object.entries(b).sort());

  let tab = await openTab(cdp);
  // The phone's vibrations the run asks for (a carrot, a stomp), counted as the page makes them.
  await tab.send('Page.addScriptToEvaluateOnNewDocument', { source:
    'window.qwVibrations = 0; navigator.vibrate = () => { ++window.qwVibrations; return true; };' });
  // The desktop's code was compiled when it was built; the browser compiles the wasm as it first
  // runs it, baseline code first and the functions that turn out hot again later. So the page is
  // played once first, with the same options and stores of its own in memory, and the update is
  // timed in the second load, whose code is compiled: both figures time the same work. The first
  // load's figure is printed beside it.
  await visit(tab, `${base}?${runQuery}&data-dir=/tmp/qw-first-load`);
  const firstLoad = await until('the first load\'s report', () => reportOf(tab), 600);
  const started = Date.now();
  await visit(tab, `${base}?${runQuery}&dump=${dumpFile}`);
  const report = await until('the report on the console', () => reportOf(tab), 600);
  const seconds = (Date.now() - started) / 1000;
  if (process.env.QW_SMOKE_VERBOSE) for (const l of tab.console) console.log(`  console.${l.type}: ${l.text}`);
  console.log(`WebGL: ${await tab.eval("!!document.createElement('canvas').getContext('webgl')")}`);
  console.log(`browser run: ${frames} frames in ${seconds.toFixed(1)} s`);
  console.log(`browser report: ${JSON.stringify(report)}`);
  check(report.scene === 'sc_inGame' && report.mode === 'ingame', 'the run scene is playing at the end');
  check(report.landings > 10 && report.score > 0, `the bot climbs (${report.landings} landings, ${report.score} m)`);
  check(JSON.stringify(withoutTiming(report)) === JSON.stringify(withoutTiming(desktopReport)),
    `the same report as the desktop headless run${''}${JSON.stringify(withoutTiming(report)) ===
      JSON.stringify(withoutTiming(desktopReport)) ? '' : ': desktop ' + JSON.stringify(desktopReport)}`);
  console.log(`info recorded run: ${report?.recordedBytes} bytes in the browser, ${desktopReport?.recordedBytes} on the desktop`);
  await checkRecordedRuns(cdp, tab);
  check(tab.errors.length === 0, `no error logged${tab.errors.length ? ': ' + tab.errors.join(' | ') : ''}`);
  const vibrations = await tab.eval('window.qwVibrations');
  check(vibrations > 0, `the run's carrots and stomps vibrate the phone (${vibrations} pulses)`);

  const shot = Buffer.from((await tab.send('Page.captureScreenshot', { format: 'png' })).data, 'base64');
  writeFileSync(join(outDir, 'browser.png'), shot);
  const browserImage = readPng(shot), desktopImage = readPng(readFileSync(desktopShot));
  check(distinctColours(browserImage) > 24, 'the screenshot shows a drawn scene');
  const a = cells(browserImage, 9, 16), b = cells(desktopImage, 9, 16);
  const difference = a.reduce((s, c, i) => s + c.reduce((t, v, k) => t + Math.abs(v - b[i][k]), 0), 0) / (a.length * 3);
  check(difference < 24, `the screenshot looks like the desktop's last frame (mean cell difference ${difference.toFixed(1)} of 255)`);

  const firstPrefs = JSON.parse(await tab.eval(`FS.readFile('${dumpFile}', { encoding: 'utf8' })`)).prefs;
  check(Object.keys(firstPrefs).length > 0 && samePrefs(firstPrefs, desktopPrefs[0]),
    `the run stored the desktop run's values (${JSON.stringify(firstPrefs)})`);

  // The stores come back from IndexedDB: after a reload, and after a browser restart.
  const again = async (what, expected) => {
    const stored = await visit(tab, `${base}?${shortQuery}&dump=${dumpFile}`);
    await until('the short run', () => tab.eval(`(() => { try { FS.stat('${dumpFile}'); return true; } catch (e) { return false; } })()`), 120);
    const prefs = JSON.parse(await tab.eval(`FS.readFile('${dumpFile}', { encoding: 'utf8' })`)).prefs;
    const kept = samePrefs(prefs, expected);
    check(stored > 0 && kept, `stored values came back after ${what}, as the desktop's do` +
      (kept ? '' : `: ${JSON.stringify(prefs)}, desktop ${JSON.stringify(expected)}`));
    check(tab.errors.length === 0, `no error logged after ${what}${tab.errors.length ? ': ' + tab.errors.join(' | ') : ''}`);
  };
  await again('a reload', desktopPrefs[1]);
  await sleep(500);  // the page's save after the last write
  await tab.eval('new Promise(ok => FS.syncfs(false, () => ok(true)))');
  await cdp.send('Browser.close');
  await new Promise(ok => cdp.proc.once('exit', ok));
  cdp = launch(profile);
  tab = await openTab(cdp);
  await again('a browser restart', desktopPrefs[2]);

  // A finger on the pause button, in a run at the game's own pace: the game stops its clock.
  const touched = await openTab(cdp);
  const touchDump = '/tmp/qw-touch-dump.json';
  await visit(touched, `${base}?scene=sc_inGame&script=/tmp/qw-touch.json`, () => touched.eval(
    `FS.writeFile('/tmp/qw-touch.json', JSON.stringify({ steps: [{ frame: 120, dump: '${touchDump}' }] }))`));
  await sleep(1500);
  await touched.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: 60, y: 60, id: 1 }] });
  await sleep(100);
  await touched.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await until('the touch run\'s dump', () => touched.eval(
    `(() => { try { FS.stat('${touchDump}'); return true; } catch (e) { return false; } })()`), 60);
  const touchState = JSON.parse(await touched.eval(`FS.readFile('${touchDump}', { encoding: 'utf8' })`));
  check(touchState.timeScale === 0 && touched.errors.length === 0,
    `a tap of a finger on the pause button pauses the game (time scale ${touchState.timeScale})`);
  await touched.send('Page.navigate', { url: 'about:blank' });

  // The page hidden mid-run, as when the player switches away: the run pauses.
  const hidden = await openTab(cdp);
  const hideDump = '/tmp/qw-hide-dump.json';
  await visit(hidden, `${base}?scene=sc_inGame&autoplay&seed=${seed}&script=/tmp/qw-hide.json`, () => hidden.eval(
    `FS.writeFile('/tmp/qw-hide.json', JSON.stringify({ steps: [
      { frame: 100, dump: '/tmp/qw-climbing.json' }, { frame: 400, dump: '${hideDump}' }] }))`));
  // Hidden once the bot has closed the market and is climbing, well before the last dump.
  await until('the run to be climbing', () => hidden.eval(
    `(() => { try { FS.stat('/tmp/qw-climbing.json'); return true; } catch (e) { return false; } })()`), 60);
  const showAs = state => hidden.eval(`(() => { Object.defineProperty(document, 'visibilityState',
    { configurable: true, get: () => '${state}' }); document.dispatchEvent(new Event('visibilitychange')); return true; })()`);
  await showAs('hidden');
  await sleep(100);
  await showAs('visible');
  await until('the hidden run\'s dump', () => hidden.eval(
    `(() => { try { FS.stat('${hideDump}'); return true; } catch (e) { return false; } })()`), 60);
  const hideState = JSON.parse(await hidden.eval(`FS.readFile('${hideDump}', { encoding: 'utf8' })`));
  check(hideState.timeScale === 0 && hidden.errors.length === 0,
    `hiding the page pauses the run (time scale ${hideState.timeScale})`);
  await hidden.send('Page.navigate', { url: 'about:blank' });

  // A browser that refuses IndexedDB (private windows may): the game plays from memory.
  const refused = await openTab(cdp);
  await refused.send('Page.addScriptToEvaluateOnNewDocument', {
    source: "Object.defineProperty(window, 'indexedDB', { get() { throw new DOMException('refused', 'SecurityError'); } });",
  });
  await visit(refused, `${base}?${shortQuery}&report`);
  const shortReport = await until('the report without IndexedDB', () => reportOf(refused), 120);
  const warned = refused.console.some(l => l.text.startsWith('page: stores kept in memory only'));
  check(shortReport.frames === 10 && warned && refused.errors.length === 0,
    `without IndexedDB the game plays from memory${refused.errors.length ? ': ' + refused.errors.join(' | ') : ''}`);

  // Languages and motion as the browser asks: ?language= for a launch, the browser's own language
  // when the player chose none, and prefers-reduced-motion stilling what only decorates.
  await checkLanguagesAndMotion(cdp, base);

  // The installed game on phones, from a copy of the build with an origin (and so a worker and
  // stores) of its own, which later stands for a newer build.
  const appDir = mkdtempSync(join(tmpdir(), 'qw-app-'));
  cpSync(webDir, appDir, { recursive: true });
  appServer = await serve(appDir);
  const appPort = appServer.address().port;
  const appBase = `http://127.0.0.1:${appPort}/`;
  const notch = { top: 47, bottom: 34 };  // a notched phone's status bar and home bar
  for (const [width, height] of [[390, 844], [412, 915]]) {
    const phone = await openTab(cdp, { width, height });
    await phone.send('Emulation.setSafeAreaInsetsOverride', { insets: {
      top: notch.top, topMax: notch.top, bottom: notch.bottom, bottomMax: notch.bottom,
      left: 0, leftMax: 0, right: 0, rightMax: 0 } });
    for (const scene of ['sc_menu', 'sc_inGame']) {
      const where = `${width} x ${height}, ${scene}`;
      await visit(phone, `${appBase}?scene=${scene}&frames=60&report`);
      await until(`the ${where} run`, () => reportOf(phone), 60);
      const shot = Buffer.from((await phone.send('Page.captureScreenshot', { format: 'png' })).data, 'base64');
      writeFileSync(join(outDir, `phone-${width}x${height}-${scene}.png`), shot);
      const bars = blackBars(readPng(shot));
      const canvasBox = await phone.eval(
        "(() => { const r = document.getElementById('canvas').getBoundingClientRect(); return [r.x, r.y, r.width, r.height]; })()");
      const fills = JSON.stringify(canvasBox) === JSON.stringify([0, 0, width, height]);
      check(fills && bars.top === 0 && bars.bottom === 0,
        `the phone is filled at ${where} (canvas ${canvasBox.join(' ')}, bars ${bars.top} px above, ${bars.bottom} px below)`);
      const safe = await phone.eval('qwPage.safeArea');
      check(JSON.stringify(safe) === JSON.stringify([notch.top, 0, notch.bottom, 0]) && phone.errors.length === 0,
        `the game is told the notch and the home bar at ${where} (${JSON.stringify(safe)})` +
          (phone.errors.length ? ': ' + phone.errors.join(' | ') : ''));
    }
    await phone.send('Page.navigate', { url: 'about:blank' });
  }

  // Installable, as Chromium itself judges it, once the worker keeps the files.
  const app = await openTab(cdp, { width: 390, height: 844 });
  await visit(app, `${appBase}?${shortQuery}&report`);
  await until('the short run', () => reportOf(app), 60);
  await until('the worker to control the page', () => app.eval('!!navigator.serviceWorker.controller'), 30);
  const { installabilityErrors } = await app.send('Page.getInstallabilityErrors');
  const manifest = await app.send('Page.getAppManifest');
  writeFileSync(join(outDir, 'manifest.json'), manifest.data || '');
  check(installabilityErrors.length === 0 && manifest.errors.length === 0,
    `the manifest passes Chromium's installability check${installabilityErrors.length || manifest.errors.length
      ? ': ' + JSON.stringify([...installabilityErrors, ...manifest.errors]) : ''}`);

  // Offline: the server gone, the game starts from the worker's copy and plays.
  const closed = new Promise(ok => appServer.close(ok));
  appServer.closeAllConnections();
  await closed;
  appServer = null;
  const offlineStored = await visit(app, `${appBase}?scene=sc_inGame&autoplay&seed=${seed}&frames=300&report`);
  const offlineReport = await until('the offline run', () => reportOf(app), 120);
  const offlineTimes = await app.eval('qwPage');
  const offlineShot = Buffer.from((await app.send('Page.captureScreenshot', { format: 'png' })).data, 'base64');
  writeFileSync(join(outDir, 'offline.png'), offlineShot);
  check(offlineReport.frames === 300 && offlineReport.landings > 0 && offlineStored > 0 &&
    distinctColours(readPng(offlineShot)) > 24,
    `with no server the installed game starts and plays (${offlineReport.landings} landings, stores ${offlineStored} bytes)`);

  // A newer build served: its worker replaces the files, and the stores stay.
  const nextBuild = 'next-build-stamp';
  const worker = readFileSync(join(appDir, 'sw.js'), 'utf8');
  writeFileSync(join(appDir, 'sw.js'), worker.replace(/const BUILD = '[^']*'/, `const BUILD = '${nextBuild}'`));
  appServer = await serve(appDir, '127.0.0.1', appPort);
  await visit(app, `${appBase}?${shortQuery}&report`);
  const caches = await until('the newer build\'s files', async () => {
    const names = await app.eval('caches.keys()');
    return names.length === 1 && names[0] === `quarnwick-${nextBuild}` ? names : null;
  }, 60);
  const storedAfter = await visit(app, `${appBase}?${shortQuery}&report`);
  await until('the short run after the update', () => reportOf(app), 60);
  check(storedAfter > 0 && storedAfter >= offlineStored && caches.length === 1,
    `a newer build served replaces the old build's files (${caches.join(' ')}) and keeps the stores (${storedAfter} bytes)`);
  rmSync(appDir, { recursive: true, force: true });

  // ?services= points the page at a game-services server of another origin: the page's fetch signs
  // in there (through the browser's CORS preflight) while the frames go on.
  {
    const servicesDir = mkdtempSync(join(tmpdir(), 'qw-services-'));
    const services = await startServicesServer(servicesDir);
    if (!services) {
      console.log('skip the remote game services: no quarnwick-services beside the desktop build');
    } else {
      try {
        const remote = await openTab(cdp);
        await visit(remote, `${base}?scene=sc_logo&services=${encodeURIComponent(services.url)}`);
        const signedIn = () => remote.console.some(l => l.text.includes('Login Sucess'));
        await until('the sign-in at the remote services', signedIn, 30).catch(() => {});
        const top = await (await fetch(`${services.url}/v1/metrics`)).json();
        check(signedIn() && top.requests >= 1 && remote.errors.length === 0,
          `the page signs in at the game-services server of ?services= (${top.requests} requests)`);
        await remote.send('Page.close');
      } finally {
        services.proc.kill();
        rmSync(servicesDir, { recursive: true, force: true });
      }
    }
  }

  await checkOfflineQueue(cdp);

  // At the game's own pace, as a player sees it: the longest the page goes between two of the
  // game's frames (every second animation frame) after the first second of a run that meets its
  // first creatures and effects and turns two seasons (the script turns them early).
  const pacedTab = await openTab(cdp);
  const pacedDump = '/tmp/qw-paced-dump.json';
  const turnSeason = "{ call: { target: '#scr_sceneManager', component: 'scr_sceneManager', method: 'ChangeSeason' } }";
  await visit(pacedTab, `${base}?scene=sc_inGame&autoplay&seed=${seed}&script=/tmp/qw-paced.json`, () => pacedTab.eval(
    `FS.writeFile('/tmp/qw-paced.json', JSON.stringify({ steps: [{ frame: 200, ...${turnSeason} },
      { frame: 400, ...${turnSeason} }, { frame: 600, dump: '${pacedDump}' }] }))`));
  // It stops at the dump, which is no frame of play: writing the state takes a frame of its own.
  await pacedTab.eval(`(() => { const t0 = performance.now(); let last = 0; window.qwGaps = [];
    const tick = now => {
      try { FS.stat('${pacedDump}'); return; } catch (e) { /* still playing */ }
      if (last && now - t0 > 1000) qwGaps.push(now - last);
      last = now;
      requestAnimationFrame(tick);
    };
    requestAnimationFrame(tick); return true; })()`);
  await until('the paced run\'s dump', () => pacedTab.eval(
    `(() => { try { FS.stat('${pacedDump}'); return true; } catch (e) { return false; } })()`), 120);
  const pacedState = JSON.parse(await pacedTab.eval(`FS.readFile('${pacedDump}', { encoding: 'utf8' })`));
  const pacedFrameMsMax = await pacedTab.eval(
    'qwGaps.reduce((worst, g, i) => i > 0 ? Math.max(worst, g + qwGaps[i - 1]) : worst, 0)');
  console.log(`info paced run: worst frame ${pacedFrameMsMax.toFixed(1)} ms over ${(await pacedTab.eval('qwGaps.length'))} animation frames`);
  check(pacedState.statics['scr_sceneManager.currentSeason'] === 'autumn' && pacedTab.errors.length === 0,
    `a run at the game's own pace turns its seasons (${pacedState.statics['scr_sceneManager.currentSeason']})` +
      (pacedTab.errors.length ? ': ' + pacedTab.errors.join(' | ') : ''));
  await pacedTab.send('Page.navigate', { url: 'about:blank' });

  // The browser's figures, printed for the bench table beside the desktop's (not asserted). The
  // first frame is counted from the page's start without the wait for the tap, files cached.
  const sizeOf = f => readFileSync(join(webDir, f)).length;
  const figures = {
    wasm_bytes: sizeOf('quarnwick.wasm'),
    wasm_gzip_bytes: gzipSync(readFileSync(join(webDir, 'quarnwick.wasm')), { level: 9 }).length,
    first_frame_ms: offlineTimes.ready + offlineReport.launch_ms - (offlineTimes.main - offlineTimes.ready),
    frame_ms_max: report.frame_ms_max,
    update_us_mean: report.update_us_mean,
    desktop_update_us_mean: desktopReport.update_us_mean,
  };
  figures.paced_frame_ms_max = pacedFrameMsMax;
  figures.first_load_update_us_mean = firstLoad.update_us_mean;
  Object.assign(figures, {
    update_us_max: report.update_us_max,
    update_us_p99: report.update_us_p99,
    desktop_update_us_max: desktopReport.update_us_max,
    desktop_update_us_p99: desktopReport.update_us_p99,
    data_bytes: sizeOf('quarnwick.data'),
    js_bytes: sizeOf('quarnwick.js'),
  });
  const figuresFile = join(outDir, 'figures.json');
  printFigureRows(figures, readPrevious(figuresFile));
  writeFileSync(figuresFile, JSON.stringify(figures, null, 1) + '\n');
  console.log(`browser figures: ${JSON.stringify(figures)}`);
} catch (e) {
  check(false, e.message);
} finally {
  if (appServer) appServer.close();
  try { await Promise.race([cdp.send('Browser.close'), sleep(3000)]); } catch { /* gone already */ }
  cdp.proc.kill();
  if (cdp.proc.exitCode === null) await Promise.race([new Promise(ok => cdp.proc.once('exit', ok)), sleep(3000)]);
  server.close();
  try { rmSync(profile, { recursive: true, force: true, maxRetries: 5 }); } catch { /* left in the temp folder */ }
}
console.log(`browser: ${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
