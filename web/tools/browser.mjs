// Headless Chromium driven through the DevTools protocol, for the smoke test and for looking.
import { spawn } from 'node:child_process';

// The page's data folder (see web/page/page.js).
const DATA_DIR = '/home/web_user/.local/share/quarnwick';

export const sleep = ms => new Promise(ok => setTimeout(ok, ms));
export async function until(what, test, seconds) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const value = await test();
    if (value) return value;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await sleep(100);
  }
}

// Chromium speaks the protocol over fds 3 and 4, NUL-separated: no port is opened.
export function launch(profile) {
  const flags = ['--headless=new', '--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--no-first-run',
    '--no-default-browser-check', '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--disable-quic', '--disable-features=Translate,MediaRouter', '--autoplay-policy=no-user-gesture-required',
    '--window-size=540,960', '--remote-debugging-pipe', `--user-data-dir=${profile}`, 'about:blank'];
  if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
  const proc = spawn('chromium', flags, { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
  let stderr = '';
  proc.stderr.on('data', d => { stderr += d; });
  const cdp = { proc, next: 0, pending: new Map(), listeners: [], stderr: () => stderr };
  proc.stdio[4].setEncoding('utf8');
  let buf = '';
  proc.stdio[4].on('data', chunk => {
    buf += chunk;
    for (let i; (i = buf.indexOf('\0')) >= 0;) {
      const msg = JSON.parse(buf.slice(0, i));
      buf = buf.slice(i + 1);
      if (msg.id !== undefined) {
        const p = cdp.pending.get(msg.id);
        cdp.pending.delete(msg.id);
        if (msg.error) p.fail(new Error(`${p.method}: ${msg.error.message}`)); else p.ok(msg.result);
      } else {
        for (const l of cdp.listeners) l(msg);
      }
    }
  });
  cdp.send = (method, params = {}, sessionId) => new Promise((ok, fail) => {
    const id = ++cdp.next;
    cdp.pending.set(id, { ok, fail, method });
    proc.stdio[3].write(JSON.stringify({ id, method, params, ...(sessionId ? { sessionId } : {}) }) + '\0');
  });
  return cdp;
}

// A phone's screen in portrait; by default the size of the desktop's headless frame.
export async function openTab(cdp, screen = { width: 540, height: 960 }) {
  const { targetId } = await cdp.send('Target.createTarget', { url: 'about:blank' });
  const { sessionId } = await cdp.send('Target.attachToTarget', { targetId, flatten: true });
  const tab = { sessionId, console: [], errors: [] };
  tab.send = (method, params) => cdp.send(method, params, sessionId);
  cdp.listeners.push(m => {
    if (m.sessionId !== sessionId) return;
    if (m.method === 'Runtime.consoleAPICalled') {
      const text = m.params.args.map(a => a.value ?? a.description ?? '').join(' ');
      tab.console.push({ type: m.params.type, text });
      if (m.params.type === 'error' || m.params.type === 'assert') tab.errors.push(text);
    } else if (m.method === 'Runtime.exceptionThrown') {
      tab.errors.push(m.params.exceptionDetails.exception?.description ?? m.params.exceptionDetails.text);
    } else if (m.method === 'Log.entryAdded' && m.params.entry.level === 'error') {
      tab.errors.push(`${m.params.entry.source}: ${m.params.entry.text}`);
    }
  });
  await tab.send('Runtime.enable');
  await tab.send('Log.enable');
  await tab.send('Page.enable');
  await tab.send('Emulation.setDeviceMetricsOverride', { ...screen, deviceScaleFactor: 1, mobile: true });
  await tab.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
  tab.eval = async expression => {
    const r = await tab.send('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true });
    if (r.exceptionDetails) throw new Error(`${expression}: ${r.exceptionDetails.exception?.description}`);
    return r.result.value;
  };
  return tab;
}

// Loads the page, waits for the game to be ready and taps "Tap to play" as a player would.
export async function visit(tab, url, beforePlay = async () => {}) {
  tab.console.length = 0;
  await tab.send('Page.navigate', { url });
  await until('the page to be ready', () => tab.eval(
    "document.getElementById('play') !== null && !document.getElementById('play').disabled"), 60);
  const stored = await tab.eval(`(() => { try { return FS.stat('${DATA_DIR}/prefs.sqlite').size; } catch (e) { return 0; } })()`);
  await beforePlay();
  const box = await tab.eval("(() => { const r = document.getElementById('play').getBoundingClientRect(); return [r.x + r.width / 2, r.y + r.height / 2]; })()");
  for (const type of ['mousePressed', 'mouseReleased'])
    await tab.send('Input.dispatchMouseEvent', { type, x: box[0], y: box[1], button: 'left', clickCount: 1 });
  return stored;
}

