// The game's screens on a notched phone (390 x 844, touch), each at an exact frame, from the
// game's own screenshot step: node web/tools/phone_screens.mjs WEB_DIR OUT_DIR [NAME_PREFIX]
// (WEB_DIR is build/web after scripts/web). Every screen starts from a fresh browser profile.
import { mkdtempSync, mkdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { launch, openTab, sleep, until, visit } from './browser.mjs';
import { serve } from './serve.mjs';

const [webDir, outDir, only] = process.argv.slice(2);
mkdirSync(outDir, { recursive: true });
const server = await serve(webDir);
const base = `http://127.0.0.1:${server.address().port}/`;
let cdp = null;
let profile = null;
async function closeBrowser() {
  if (!cdp) return;
  const exited = new Promise(ok => cdp.proc.once('exit', ok));
  await Promise.race([cdp.send('Browser.close'), sleep(2000)]).catch(() => {});
  cdp.proc.kill();
  await Promise.race([exited, sleep(5000)]);
  // Chromium's helpers may still be writing into the profile for a moment after it exits.
  for (let tries = 0; ; ++tries) {
    try {
      rmSync(profile, { recursive: true, force: true });
      break;
    } catch (e) {
      if (tries >= 10) { console.log(`could not remove ${profile}: ${e.message}`); break; }
      await sleep(500);
    }
  }
  cdp = null;
}
const touchMenu = { frame: 10, tap: '@Canvas/controllerMenu/btn_touch' };
const claim = { frame: 40, tap: '@Canvas/dailyBonusMenu/btn_claim' };
const call = (frame, target, component, method, arg) => ({ frame, call: { target, component, method, ...(arg !== undefined ? { arg } : {}) } });
const season = f => call(f, '#scr_sceneManager', 'scr_sceneManager', 'ChangeSeason');
// Each screen: the scene it starts in, the frames it runs, the script that reaches the screen and
// the frames to take.
const runs = [
  { name: 'menu-first', scene: 'sc_menu', frames: 80, steps: [], shots: [70] },
  { name: 'menu-bonus', scene: 'sc_menu', frames: 80, steps: [touchMenu], shots: [35] },
  { name: 'menu-main', scene: 'sc_menu', frames: 200, steps: [touchMenu, claim], shots: [150] },
  { name: 'menu-achievements', scene: 'sc_menu', frames: 120, steps: [call(60, '@Canvas/GRP_main/GRP_services', 'scr_services', 'ShowAchievements')], shots: [100] },
  { name: 'menu-leaderboard', scene: 'sc_menu', frames: 120, steps: [call(60, '@Canvas/GRP_main/GRP_services', 'scr_services', 'ShowLaderboard')], shots: [100] },
  { name: 'market', scene: 'sc_inGame', frames: 90, steps: [{ frame: 1, set: { static: 'scr_playerProfile.carrots', value: 80 } }], shots: [60] },
  { name: 'run-tutorial', scene: 'sc_inGame', frames: 400, autoplay: true, steps: [], shots: [150, 250, 350] },
  { name: 'pause', scene: 'sc_inGame', frames: 200, autoplay: true, steps: [{ frame: 150, tap: '#scr_btnPause' }], shots: [170] },
  { name: 'continue', scene: 'sc_inGame', frames: 920, autoplay: true, steps: [
      { frame: 1, set: { static: 'scr_playerProfile.carrots', value: 10 } },
      { frame: 400, set: { target: '#scr_player', component: 'scr_player', field: 'speedLaunchY', value: 0 } }],
    shots: [700, 760, 900] },
  { name: 'notice', scene: 'sc_logo', frames: 420, steps: [
      { frame: 40, pointer: { pos: [195, 422], down: true } }, { frame: 41, pointer: { pos: [195, 422], down: false } },
      { frame: 110, tap: '@Canvas/controllerMenu/btn_touch' }, { frame: 160, tap: '@Canvas/dailyBonusMenu/btn_claim' },
      { frame: 330, tap: '@Canvas/GRP_main/GRP_start' }],
    shots: [250, 380, 400] },
  { name: 'seasons', scene: 'sc_inGame', frames: 1000, autoplay: true,
    steps: [season(200), season(400), season(600), season(800)], shots: [240, 440, 640, 840, 990] },
];
try {
  for (const run of runs) {
    if (only && !run.name.startsWith(only)) continue;
    await closeBrowser();
    profile = mkdtempSync(join(tmpdir(), 'qw-chromium-'));
    cdp = launch(profile);
    const tab = await openTab(cdp, { width: 390, height: 844 });
    // A notched phone's status bar and home bar.
    await tab.send('Emulation.setSafeAreaInsetsOverride', { insets: {
      top: 47, topMax: 47, bottom: 34, bottomMax: 34, left: 0, leftMax: 0, right: 0, rightMax: 0 } });
    const steps = [...run.steps, ...run.shots.map(f => ({ frame: f, screenshot: `/tmp/shot-${f}.png` }))];
    const q = `?scene=${run.scene}&seed=4&frames=${run.frames}&now=2026-05-01T10:00:00&script=/tmp/qw-look.json${run.autoplay ? '&autoplay' : ''}`;
    await visit(tab, base + q, () => tab.eval(`FS.writeFile('/tmp/qw-look.json', ${JSON.stringify(JSON.stringify({ steps }))})`));
    for (const f of run.shots) {
      const data = await until(`${run.name} frame ${f}`, () => tab.eval(`(() => { try { const b = FS.readFile('/tmp/shot-${f}.png'); let s = ''; for (const x of b) s += String.fromCharCode(x); return btoa(s); } catch (e) { return null; } })()`), 120);
      writeFileSync(join(outDir, `${run.name}-${f}.png`), Buffer.from(data, 'base64'));
    }
    for (const e of tab.errors) console.log(`${run.name} error: ${e}`);
    await tab.send('Page.navigate', { url: 'about:blank' });
    console.log('done', run.name);
  }
} finally {
  await closeBrowser();
  server.close();
}
