// The browser's benchmark rows for bench/report.py (tab-separated: figure, value, unit,
// baseline, baseline value, target), side by side with the native figures of the same run:
// the bytes of the whole game as served, gzip and brotli; page load to the first splash frame in headless
// Chromium against the native program's start-up to its first frame; and the frame on the
// four busy screens (title, treatment, plaster, drawing) in the browser, at bench_game's own
// moments of them, against the native headless frame of bench_game in the same run: once on
// SwiftShader, which Chromium draws WebGL with where there is no GPU, once on Mesa's llvmpipe,
// the native frame's own rasterizer, which leaves what the browser itself adds; and the wait for
// the GL work alone, with nothing drawn.
//
// usage: node bench.mjs WEB_DIR NATIVE_EXE NATIVE_ROWS.tsv OUT.tsv (WEB_DIR/bench: make bench builds it)
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { canvasRenderer, launchBrowser, serve } from './support.mjs';

const [webDir, nativeExe, nativeRows, outPath] = process.argv.slice(2).map((a) => path.resolve(a));
const rows = [];
const row = (figure, value, unit, base = '', baseValue = '', target = '') =>
  rows.push([figure, value, unit, base, baseValue, target].join('\t'));
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

// Everything the service worker caches is what a first visit downloads: as scripts/serve-web
// sends it, the build's own .gz or .br of a file where there is one (else gzipped as the server
// does); pictures go as they are.
const COMPRESSED = /\.(wasm|js|data|html|json|webmanifest|svg)$/;
function downloadBytes() {
  const files = ['index.html', 'host.js', 'pebblewick.js', 'pebblewick.wasm', 'pebblewick.data', 'sw.js',
    'manifest.webmanifest', 'icon.svg', 'icon-192.png', 'icon-512.png'];
  let gz = 0, br = 0, raw = 0;
  const sizeOf = (f) => (fs.existsSync(f) ? fs.statSync(f).size : null);
  for (const f of files) {
    const p = path.join(webDir, f);
    const b = fs.readFileSync(p);
    const gzipped = !COMPRESSED.test(f) ? b.length : sizeOf(p + '.gz') ?? zlib.gzipSync(b, { level: 6 }).length;
    raw += b.length;
    gz += gzipped;
    br += (COMPRESSED.test(f) && sizeOf(p + '.br')) || gzipped;
  }
  return { gz, br, raw };
}

// The native program to its first frame: a headless launch that plays one frame and ends.
function nativeStartup() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'pw-web-bench-'));
  const script = path.join(dir, 'one.txt');
  fs.writeFileSync(script, 'frames 1\n');
  const times = [];
  for (let i = 0; i < 5; ++i) {
    const t0 = process.hrtime.bigint();
    spawnSync(nativeExe, ['--headless', '--seed', '1', '--writable', path.join(dir, 'w'), '--script', script],
      { env: { ...process.env, SDL_AUDIODRIVER: 'dummy' }, stdio: 'ignore' });
    times.push(Number(process.hrtime.bigint() - t0) / 1e6);
  }
  fs.rmSync(dir, { recursive: true, force: true });
  return median(times);
}

function nativeFrames() {
  const out = {};
  if (!fs.existsSync(nativeRows)) return out;
  for (const line of fs.readFileSync(nativeRows, 'utf8').split('\n')) {
    const m = line.match(/^Frame, (\w+): whole frame, GL done\t([\d.]+)\t/);
    if (m) out[m[1]] = Number(m[2]);
  }
  return out;
}

// The busy screens at the native benchmark's moments (its own code, built into bench/ beside the
// page): the same touches and frames on a canvas of the native target's size.
async function frameFigures(browser, webDir) {
  const ctx = await browser.newContext({ viewport: { width: 768, height: 1024 }, deviceScaleFactor: 1 });
  const server = await serve(path.join(webDir, 'bench'));
  try {
    const page = await ctx.newPage();
    await page.goto(`${server.url}/?seed=1&stepped=1`);
    await page.waitForFunction(() => window.Module && Module.pebblewickStarted, null, { timeout: 60000 });
    await page.evaluate(() => Module._pebblewickWebStep(1));
    const renderer = await canvasRenderer(page);
    console.error(`web bench: the canvas drawn by ${renderer}`);
    const wait = await page.evaluate(() => Module._pebblewickWebBenchWait());
    const frames = {};
    for (const [k, name] of ['title', 'treatment', 'plaster', 'drawing'].entries())
      frames[name] = await page.evaluate((i) => Module._pebblewickWebBenchMoment(i), k);
    return { renderer, wait, frames };
  } finally {
    server.close();
    await ctx.close();
  }
}

async function main() {
  const { gz, br, raw } = downloadBytes();
  row('Download, whole game (gzip)', (gz / 1e6).toFixed(3), 'MB', 'uncompressed', (raw / 1e6).toFixed(3), '<= 2.9 MB');
  row('Download, whole game (brotli)', (br / 1e6).toFixed(3), 'MB', 'uncompressed', (raw / 1e6).toFixed(3), '<= 2.7 MB');

  const server = await serve(webDir);
  const browser = await launchBrowser();
  try {
    // First splash frame: fresh contexts (nothing cached), from navigation start.
    const loads = [];
    for (let i = 0; i < 3; ++i) {
      const ctx = await browser.newContext({ viewport: { width: 768, height: 1024 }, serviceWorkers: 'block' });
      const page = await ctx.newPage();
      await page.goto(`${server.url}/?seed=1`);
      await page.waitForFunction(() => window.Module && Module.pebblewickHost.firstFrameAt !== null, null, { timeout: 60000 });
      loads.push(await page.evaluate(() => Module.pebblewickHost.firstFrameAt));
      await ctx.close();
    }
    row('Page load to first splash frame (headless Chromium)', median(loads).toFixed(1), 'ms',
      'native start-up to first frame (whole process)', nativeStartup().toFixed(1), '< 2000 ms');

    const native = nativeFrames();
    const frameRows = (figures, on, rasterizer) => {
      row(`Frame, nothing drawn: browser GL-done wait alone, a round trip to the GPU process (${rasterizer})`, figures.wait.toFixed(3), 'ms');
      for (const [name, ms] of Object.entries(figures.frames)) {
        const base = native[name] !== undefined;
        row(`Frame, ${name}: browser whole frame${on}, GL done`, ms.toFixed(3), 'ms',
          base ? 'native headless frame (bench_game)' : '', base ? native[name] : '', '<= 1.5x the baseline');
      }
    };
    frameRows(await frameFigures(browser, webDir), ' on SwiftShader', 'SwiftShader');
    // The same on the rasterizer the native frame is drawn with: what the browser itself adds.
    // Where Chromium cannot reach Mesa, its rows are left out with a line saying why.
    const llvmpipe = await launchBrowser({ rasterizer: 'llvmpipe' });
    try {
      const figures = await frameFigures(llvmpipe, webDir);
      if (/llvmpipe/.test(figures.renderer)) frameRows(figures, ' on llvmpipe (the native rasterizer)', 'llvmpipe');
      else console.error(`web bench: the browser drew with ${figures.renderer}, not llvmpipe: its rows left out`);
    } catch (e) {
      console.error(`web bench: no browser frame on llvmpipe (${e.message.split('\n')[0]}): its rows left out`);
    } finally {
      await llvmpipe.close();
    }
  } finally {
    await browser.close();
    server.close();
  }
  fs.writeFileSync(outPath, rows.join('\n') + '\n');
  console.log(rows.join('\n'));
}

main().catch((e) => { console.error('web bench:', e); process.exit(1); });
