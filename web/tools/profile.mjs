// Where the browser's time goes in an autoplay run: Chromium's sampling profiler over the whole
// run, self time by function (names need a build linked with --profiling-funcs).
//   node web/tools/profile.mjs --web DIR [--frames N] [--seed S] [--top N] [--under RE] [--not RE]
//                              [--stacks RE]
// --stacks RE also prints the commonest call stacks of the functions matching RE.
// --under keeps the samples with a caller matching RE and none matching --not: the update alone is
//   --under 'Engine::Frame' --not 'Render'
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { launch, openTab, sleep, until, visit } from './browser.mjs';
import { serve } from './serve.mjs';

const args = process.argv.slice(2);
const opt = (name, fallback) => { const i = args.indexOf(name); return i >= 0 ? args[i + 1] : fallback; };
const webDir = opt('--web'), frames = opt('--frames', '3000'), seed = opt('--seed', '3');
const top = Number(opt('--top', '40'));
const stacksOf = opt('--stacks') && new RegExp(opt('--stacks'));
const under = opt('--under') && new RegExp(opt('--under')), not = opt('--not') && new RegExp(opt('--not'));
if (!webDir) {
  console.error('usage: node web/tools/profile.mjs --web DIR [--frames N] [--seed S] [--top N]');
  process.exit(2);
}

const server = await serve(webDir);
const profileDir = mkdtempSync(join(tmpdir(), 'qw-chromium-'));
const cdp = launch(profileDir);
try {
  const tab = await openTab(cdp);
  await tab.send('Profiler.enable');
  await tab.send('Profiler.setSamplingInterval', { interval: 100 });
  const url = `http://127.0.0.1:${server.address().port}/?scene=sc_inGame&autoplay&seed=${seed}&frames=${frames}&report`;
  await visit(tab, url, () => tab.send('Profiler.start'));
  const report = await until('the report', () => tab.console.map(l => l.text).find(t => t.startsWith('{"')), 600);
  const { profile } = await tab.send('Profiler.stop');
  console.log(`report: ${report}`);

  const byId = new Map(profile.nodes.map(n => [n.id, n]));
  const parent = new Map();
  for (const n of profile.nodes) for (const c of n.children ?? []) parent.set(c, n.id);
  const kept = id => {
    let found = !under;
    for (let at = id; at !== undefined; at = parent.get(at)) {
      const name = byId.get(at).callFrame.functionName;
      if (not && not.test(name)) return false;
      if (under && under.test(name)) found = true;
    }
    return found;
  };
  const self = new Map();
  const dt = profile.timeDeltas;
  profile.samples.forEach((id, i) => {
    if (!kept(id)) return;
    const f = byId.get(id).callFrame;
    const name = f.functionName || `(${f.url.split('/').pop() || 'program'})`;
    self.set(name, (self.get(name) ?? 0) + (dt[i] ?? 0));
  });
  const stacks = new Map();
  if (stacksOf) profile.samples.forEach((id, i) => {
    if (!kept(id) || !stacksOf.test(byId.get(id).callFrame.functionName)) return;
    const names = [];
    for (let at = id; at !== undefined && names.length < 8; at = parent.get(at))
      names.push(byId.get(at).callFrame.functionName.replace(/\(.*$/, ''));
    const key = names.join(' < ');
    stacks.set(key, (stacks.get(key) ?? 0) + (dt[i] ?? 0));
  });
  const total = [...self.values()].reduce((a, b) => a + b, 0);
  console.log(`sampled ${(total / 1000).toFixed(0)} ms; self time:`);
  for (const [name, us] of [...self].sort((a, b) => b[1] - a[1]).slice(0, top))
    console.log(`  ${(us / 1000).toFixed(1).padStart(8)} ms ${(100 * us / total).toFixed(1).padStart(5)}%  ${name.slice(0, 120)}`);
  for (const [key, us] of [...stacks].sort((a, b) => b[1] - a[1]).slice(0, 8))
    console.log(`  ${(us / 1000).toFixed(1).padStart(8)} ms  ${key}`);
} finally {
  await Promise.race([cdp.send('Browser.close'), sleep(2000)]).catch(() => {});
  cdp.proc.kill();
  if (cdp.proc.exitCode === null) await Promise.race([new Promise(ok => cdp.proc.once('exit', ok)), sleep(3000)]);
  server.close();
  try { rmSync(profileDir, { recursive: true, force: true, maxRetries: 5 }); } catch { /* left in the temp folder */ }
}
