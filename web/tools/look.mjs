// Opens the page in headless Chromium, taps to play and takes screenshots as it goes:
//   node web/tools/look.mjs URL OUT_PREFIX SECONDS...
import { mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { launch, openTab, sleep, visit } from './browser.mjs';

const [url, prefix, ...times] = process.argv.slice(2);
const cdp = launch(mkdtempSync(join(tmpdir(), 'qw-chromium-')));
try {
  const tab = await openTab(cdp);
  await visit(tab, url);
  let elapsed = 0;
  for (const t of times.map(Number)) {
    await sleep((t - elapsed) * 1000);
    elapsed = t;
    const shot = await tab.send('Page.captureScreenshot', { format: 'png' });
    writeFileSync(`${prefix}-${t}s.png`, Buffer.from(shot.data, 'base64'));
  }
  for (const l of tab.console) console.log(`console.${l.type}: ${l.text}`);
  for (const e of tab.errors) console.log(`error: ${e}`);
} finally {
  await Promise.race([cdp.send('Browser.close'), sleep(2000)]).catch(() => {});
  cdp.proc.kill();
}
