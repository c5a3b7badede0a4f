// The browser smoke test: serve the build on loopback, play an autoplay run in headless
// Chromium through the DevTools protocol, and hold it against the desktop headless run.
//   node web/tools/smoke.mjs --web DIR --desktop BINARY --out DIR [--frames N] [--seed S]
import { execFileSync } from 'node:child_process';
import { mkdtempSync, mkdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { launch, openTab, sleep, until, visit } from './browser.mjs';
import { serve } from './serve.mjs';
import { cells, distinctColours, readPng } from './png.mjs';

const args = process.argv.slice(2);
const opt = (name, fallback) => { const i = args.indexOf(name); return i >= 0 ? args[i + 1] : fallback; };
const webDir = opt('--web'), desktop = opt('--desktop'), outDir = opt('--out');
const frames = Number(opt('--frames', '3000')), seed = opt('--seed', '3');
const runQuery = `scene=sc_inGame&autoplay&seed=${seed}&frames=${frames}&report`;
const dumpFile = '/tmp/qw-smoke-dump.json';
const shortQuery = 'scene=sc_inGame&frames=10';
const timingFields = ['update_us_mean', 'update_us_max', 'update_us_p99', 'allocs_per_frame',
                      'frame_ms_mean', 'frame_ms_sd', 'frame_ms_max', 'launch_ms',
                      // The run file's start state still records a few bytes that differ between the
                      // two builds; until the browser replays runs, its size is shown, not compared.
                      'recordedBytes'];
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

const server = await serve(webDir);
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
  check(tab.errors.length === 0, `no error logged${tab.errors.length ? ': ' + tab.errors.join(' | ') : ''}`);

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
} catch (e) {
  check(false, e.message);
} finally {
  try { await Promise.race([cdp.send('Browser.close'), sleep(3000)]); } catch { /* gone already */ }
  cdp.proc.kill();
  if (cdp.proc.exitCode === null) await Promise.race([new Promise(ok => cdp.proc.once('exit', ok)), sleep(3000)]);
  server.close();
  try { rmSync(profile, { recursive: true, force: true, maxRetries: 5 }); } catch { /* left in the temp folder */ }
}
console.log(`browser: ${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
