// The browser's two speed figures over several runs, measured as the smoke test measures them:
// the page's start to its first frame (files cached by the worker), and the update's cost against
// the desktop headless run of the same seed, script and frames (the browser's timed at its second
// load, its code compiled). Prints each run and the spread.
//   node web/tools/speed.mjs --web DIR --desktop BINARY [--runs N] [--frames N] [--seed S]
//                            [--only start|update]
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { launch, openTab, sleep, until, visit } from './browser.mjs';
import { serve } from './serve.mjs';

const args = process.argv.slice(2);
const opt = (name, fallback) => { const i = args.indexOf(name); return i >= 0 ? args[i + 1] : fallback; };
const webDir = opt('--web'), desktop = opt('--desktop');
const runs = Number(opt('--runs', '5')), frames = opt('--frames', '3000'), seed = opt('--seed', '3');
const only = opt('--only', '');
if (!webDir || (!desktop && only !== 'start')) {
  console.error('usage: node web/tools/speed.mjs --web DIR --desktop BINARY [--runs N] [--frames N] [--seed S] [--only start|update]');
  process.exit(2);
}

const reportOf = tab => {
  for (const { text } of tab.console) {
    if (!text.startsWith('{')) continue;
    try { const r = JSON.parse(text); if (r.frames !== undefined) return r; } catch { /* not the report */ }
  }
  return null;
};
const spread = values => {
  const s = [...values].sort((a, b) => a - b);
  const mid = s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
  return `min ${s[0].toFixed(2)}, median ${mid.toFixed(2)}, max ${s[s.length - 1].toFixed(2)}`;
};

const server = await serve(webDir);
const base = `http://127.0.0.1:${server.address().port}/`;
const profile = mkdtempSync(join(tmpdir(), 'qw-chromium-'));
const cdp = launch(profile);
try {
  if (only !== 'update') {
    // As the smoke test's offline run: the worker holds the files, the page is timed from its start.
    const tab = await openTab(cdp, { width: 390, height: 844 });
    const query = `scene=sc_inGame&autoplay&seed=${seed}&frames=300&report`;
    await visit(tab, `${base}?${query}`);
    await until('the first run', () => reportOf(tab), 120);
    await until('the worker to control the page', () => tab.eval('!!navigator.serviceWorker.controller'), 30);
    const firsts = [];
    for (let i = 0; i < runs; ++i) {
      await visit(tab, `${base}?${query}`);
      const report = await until('the run', () => reportOf(tab), 120);
      const times = await tab.eval('qwPage');
      const first = times.ready + report.launch_ms - (times.main - times.ready);
      firsts.push(first);
      console.log(`start ${i + 1}: first frame ${first.toFixed(1)} ms (runtime ready ${times.ready.toFixed(1)} ms)`);
    }
    console.log(`start: page start to first frame over ${runs} runs, ms: ${spread(firsts)}`);
    await tab.send('Page.close');
  }
  if (only !== 'start') {
    const ratios = [], browserMeans = [], desktopMeans = [], firstLoads = [];
    const query = `scene=sc_inGame&autoplay&seed=${seed}&frames=${frames}&report`;
    for (let i = 0; i < runs; ++i) {
      const data = mkdtempSync(join(tmpdir(), 'qw-desktop-'));
      const out = execFileSync(desktop, ['--headless', '--scene', 'sc_inGame', '--autoplay', '--seed', seed,
        '--frames', frames, '--report', '--data-dir', data], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] });
      rmSync(data, { recursive: true, force: true });
      const d = JSON.parse(out.trim().split('\n').pop());
      // As the smoke test: a first load compiles the code, the second is timed.
      const tab = await openTab(cdp);
      await visit(tab, `${base}?${query}&data-dir=/tmp/qw-first-load`);
      const cold = await until('the first load\'s report', () => reportOf(tab), 600);
      await visit(tab, `${base}?${query}`);
      const b = await until('the report', () => reportOf(tab), 600);
      firstLoads.push(cold.update_us_mean);
      await tab.send('Page.close');
      await sleep(200);
      ratios.push(b.update_us_mean / d.update_us_mean);
      browserMeans.push(b.update_us_mean);
      desktopMeans.push(d.update_us_mean);
      console.log(`update ${i + 1}: browser ${b.update_us_mean.toFixed(1)} us (p99 ${b.update_us_p99.toFixed(0)}),` +
        ` desktop ${d.update_us_mean.toFixed(1)} us (p99 ${d.update_us_p99.toFixed(0)}), ${ratios[i].toFixed(2)}x`);
    }
    console.log(`update: browser us ${spread(browserMeans)}`);
    console.log(`update: browser us at the first load ${spread(firstLoads)}`);
    console.log(`update: desktop us ${spread(desktopMeans)}`);
    console.log(`update: browser over desktop over ${runs} runs, x: ${spread(ratios)}`);
  }
} finally {
  await Promise.race([cdp.send('Browser.close'), sleep(2000)]).catch(() => {});
  cdp.proc.kill();
  if (cdp.proc.exitCode === null) await Promise.race([new Promise(ok => cdp.proc.once('exit', ok)), sleep(3000)]);
  server.close();
  try { rmSync(profile, { recursive: true, force: true, maxRetries: 5 }); } catch { /* left in the temp folder */ }
}
