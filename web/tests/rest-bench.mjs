// The game's own frames on the page, the way the page draws them: the stepped page is played
// to a screen (the runner's script, real touches), then steps one frame on each animation frame
// of the browser. Measured over 300 frames: the CPU time of the whole browser per frame (its GPU
// process rasterizes and composites) and the refreshes missed. A build to compare with is given
// by its folder; `taskset -c 0,1` before node pins the browser to two cores.
//
// usage: node rest-bench.mjs WEB_DIR
import fs from 'node:fs';
import path from 'node:path';
import { launchBrowser, serve } from './support.mjs';
import { play } from './player.mjs';
import { parseScript } from './script.mjs';

const webDir = path.resolve(process.argv[2]);
// Clock ticks of every process under this one (the browser and its children).
function cpuTicks(rootPid = process.pid) {
  const parents = new Map(), ticks = new Map();
  for (const d of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(d)) continue;
    try {
      const s = fs.readFileSync(`/proc/${d}/stat`, 'utf8');
      const f = s.slice(s.lastIndexOf(')') + 2).split(' ');
      parents.set(Number(d), Number(f[1]));
      ticks.set(Number(d), Number(f[11]) + Number(f[12]));
    } catch { /* gone */ }
  }
  let sum = 0;
  for (const [pid, t] of ticks) for (let p = pid; p; p = parents.get(p)) if (p === rootPid && pid !== rootPid) { sum += t; break; }
  return sum;
}
const moments = {
  title: 'tap @playSprite\nwait 1.5\n',
  treatment: 'tap @playSprite\nwait 1.5\ntap @startItem\nwait 2\ntap @leg1Item\nwait 3\n',
};
const server = await serve(webDir);
const browser = await launchBrowser();
for (const [name, script] of Object.entries(moments)) {
  const ctx = await browser.newContext({ viewport: { width: 768, height: 1024 }, deviceScaleFactor: 1, hasTouch: true });
  const page = await ctx.newPage();
  const cdp = await ctx.newCDPSession(page);
  await page.goto(`${server.url}/?seed=1&stepped=1`);
  await page.waitForFunction(() => window.Module && Module.pebblewickStarted, null, { timeout: 60000 });
  await page.evaluate(() => Module.pebblewickStep(1));
  await play({ page, cdp }, parseScript(script), null);
  const N = 300;
  const c0 = cpuTicks();
  const r = await page.evaluate((n) => new Promise((res) => {
    let i = 0, t0 = 0, last = 0, missed = 0;
    const f = (t) => {
      if (i === 0) t0 = t; else if (t - last > 25) missed += Math.round((t - last) / 16.667) - 1;
      last = t;
      if (i++ === n) return res({ ms: (t - t0) / n, missed });
      Module.pebblewickStep(1);
      requestAnimationFrame(f);
    };
    requestAnimationFrame(f);
  }), N);
  console.log(`${name}\tcpu ${((cpuTicks() - c0) * 10 / N).toFixed(2)} ms/frame\tframe ${r.ms.toFixed(2)} ms\tmissed ${r.missed}`);
  await ctx.close();
}
await browser.close();
server.close();
process.exit(0);
