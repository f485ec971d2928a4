// What the browser tests and benchmarks share: Debian's Chromium found on PATH, launched
// headless with a software rasterizer for its WebGL (SwiftShader unless asked for Mesa's); the
// build served by scripts/serve-web on 127.0.0.1; and a picture comparison done by the
// browser's own PNG decoder.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const here = path.dirname(fileURLToPath(import.meta.url));

export function findChromium() {
  for (const dir of (process.env.PATH || '').split(':')) {
    for (const name of ['chromium', 'chromium-browser']) {
      const p = path.join(dir, name);
      try { fs.accessSync(p, fs.constants.X_OK); return p; } catch { /* not here */ }
    }
  }
  throw new Error('no chromium on PATH (scripts/web-deps installs Debian\'s)');
}

// Which software rasterizer draws the page's WebGL. Chromium picks SwiftShader by itself on a
// machine with no GPU (the first three flags only make that choice explicit); 'llvmpipe' is
// Mesa's, which the native program draws with, through ANGLE's GL back end. A child's browser
// passes none of these: it draws with its device's GPU. --no-sandbox is for running as root, the
// autoplay flag lets a test hear sound without a gesture.
const rasterizerFlags = {
  swiftshader: ['--use-gl=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'],
  llvmpipe: ['--use-gl=angle', '--use-angle=gl-egl', '--ignore-gpu-blocklist'],
};

export function launchBrowser({ rasterizer = 'swiftshader' } = {}) {
  return chromium.launch({
    executablePath: findChromium(),
    headless: true,
    args: ['--no-sandbox', ...rasterizerFlags[rasterizer], '--autoplay-policy=no-user-gesture-required'],
  });
}

// The name of the GL renderer drawing the page's canvas (WEBGL_debug_renderer_info's).
export function canvasRenderer(page) {
  return page.evaluate(() => {
    const gl = document.querySelector('canvas').getContext('webgl');
    const info = gl && gl.getExtension('WEBGL_debug_renderer_info');
    return gl ? gl.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : gl.RENDERER) : 'no WebGL';
  });
}

// Resolves {url, close} once the server printed its address.
export function serve(dir) {
  return new Promise((resolve, reject) => {
    const p = spawn(path.join(here, '..', '..', 'scripts', 'serve-web'), [dir, '--port', '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
    let out = '';
    p.stdout.on('data', (d) => {
      out += d;
      const m = out.match(/(http:\/\/127\.0\.0\.1:\d+)\//);
      if (m) resolve({ url: m[1], close: () => p.kill() });
    });
    p.on('exit', (code) => reject(new Error(`serve-web exited with ${code}`)));
  });
}

// Two PNGs drawn at the second one's size: the mean difference of the colour channels (0..255)
// and the share of pixels off by more than 48 in some channel.
export async function comparePictures(page, pngA, pngB) {
  return page.evaluate(async ([a, b]) => {
    const load = async (b64) => createImageBitmap(await (await fetch('data:image/png;base64,' + b64)).blob());
    const [ia, ib] = [await load(a), await load(b)];
    const w = ib.width, h = ib.height;
    const pixels = (img) => {
      const c = new OffscreenCanvas(w, h);
      const g = c.getContext('2d');
      g.imageSmoothingQuality = 'high';
      g.drawImage(img, 0, 0, w, h);
      return g.getImageData(0, 0, w, h).data;
    };
    const pa = pixels(ia), pb = pixels(ib);
    let sum = 0, far = 0;
    for (let i = 0; i < pa.length; i += 4) {
      const dr = Math.abs(pa[i] - pb[i]), dg = Math.abs(pa[i + 1] - pb[i + 1]), db = Math.abs(pa[i + 2] - pb[i + 2]);
      sum += dr + dg + db;
      if (dr > 48 || dg > 48 || db > 48) ++far;
    }
    return { mean: sum / (w * h * 3), far: far / (w * h), sizeA: [ia.width, ia.height], sizeB: [w, h] };
  }, [pngA.toString('base64'), pngB.toString('base64')]);
}
