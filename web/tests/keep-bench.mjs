// What it costs the browser to keep the canvas's picture between frames, so a frame redraws
// only its damage: a drawing buffer the browser preserves, drawn into scissored to the damage,
// against an offscreen picture drawn into likewise and copied whole to the canvas each frame,
// and against drawing the changed frame whole (a picture of the screen's size, as the game's
// background is). Each way plays the same frames on the page's animation frames: a small
// sprite moving over a still screen (its old and new boxes damaged), then a quarter of the
// screen changing. Measured: the CPU time of the whole browser (its GPU process does the
// rasterizing and the compositing) per frame, beside the page's animation frames alone with
// nothing drawn (idle), and the share of refreshes missed.
//
// usage: node keep-bench.mjs [swiftshader|llvmpipe ...]   (taskset -c 0,1 node ... pins it)
import fs from 'node:fs';
import { launchBrowser } from './support.mjs';

const FRAMES = 240;
const rasterizers = process.argv.slice(2).length ? process.argv.slice(2) : ['swiftshader', 'llvmpipe'];

// Runs in the page: one way of drawing `frames` frames of `damage(i)` rectangles.
function playWay([way, frames, big]) {
  const W = 768, H = 1024;
  const canvas = document.createElement('canvas');
  canvas.width = W, canvas.height = H;
  canvas.style.cssText = 'position:fixed;left:0;top:0;width:768px;height:1024px';
  document.body.appendChild(canvas);
  const gl = canvas.getContext('webgl', { alpha: false, depth: false, stencil: false, antialias: false,
    preserveDrawingBuffer: way === 'preserved' });
  const vs = 'attribute vec2 p; varying vec2 t; void main() { t = p * 0.5 + 0.5; gl_Position = vec4(p, 0.0, 1.0); }';
  const fs = 'precision mediump float; varying vec2 t; uniform sampler2D s; void main() { gl_FragColor = texture2D(s, t); }';
  const prog = gl.createProgram();
  for (const [type, src] of [[gl.VERTEX_SHADER, vs], [gl.FRAGMENT_SHADER, fs]]) {
    const sh = gl.createShader(type);
    gl.shaderSource(sh, src);
    gl.compileShader(sh);
    gl.attachShader(prog, sh);
  }
  gl.linkProgram(prog);
  gl.useProgram(prog);
  gl.bindBuffer(gl.ARRAY_BUFFER, gl.createBuffer());
  gl.bufferData(gl.ARRAY_BUFFER, new Float32Array([-1, -1, 1, -1, -1, 1, 1, 1]), gl.STATIC_DRAW);
  gl.enableVertexAttribArray(0);
  gl.vertexAttribPointer(0, 2, gl.FLOAT, false, 0, 0);
  const texture = (pixels) => {
    const t = gl.createTexture();
    gl.bindTexture(gl.TEXTURE_2D, t);
    gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, W, H, 0, gl.RGBA, gl.UNSIGNED_BYTE, pixels);
    for (const p of [gl.TEXTURE_MIN_FILTER, gl.TEXTURE_MAG_FILTER]) gl.texParameteri(gl.TEXTURE_2D, p, gl.NEAREST);
    for (const p of [gl.TEXTURE_WRAP_S, gl.TEXTURE_WRAP_T]) gl.texParameteri(gl.TEXTURE_2D, p, gl.CLAMP_TO_EDGE);
    return t;
  };
  const noise = new Uint8Array(W * H * 4);
  for (let i = 0; i < noise.length; ++i) noise[i] = (i * 2654435761) >>> 24;
  const picture = texture(noise);
  let kept = null, fbo = null;
  if (way === 'offscreen') {
    kept = texture(null);
    fbo = gl.createFramebuffer();
    gl.bindFramebuffer(gl.FRAMEBUFFER, fbo);
    gl.framebufferTexture2D(gl.FRAMEBUFFER, gl.COLOR_ATTACHMENT0, gl.TEXTURE_2D, kept, 0);
  }
  const draw = (rects) => {
    gl.bindTexture(gl.TEXTURE_2D, picture);
    gl.bindFramebuffer(gl.FRAMEBUFFER, fbo);
    if (rects) gl.enable(gl.SCISSOR_TEST);
    for (const r of rects || [null]) {
      if (r) gl.scissor(r[0], r[1], r[2], r[3]);
      gl.drawArrays(gl.TRIANGLE_STRIP, 0, 4);
    }
    gl.disable(gl.SCISSOR_TEST);
    if (way !== 'offscreen') return;
    gl.bindFramebuffer(gl.FRAMEBUFFER, null);
    gl.bindTexture(gl.TEXTURE_2D, kept);
    gl.drawArrays(gl.TRIANGLE_STRIP, 0, 4);
  };
  // A 64 px sprite moving 3 px a frame (its old and new boxes, joined) or a quarter screen.
  const damage = (i) => {
    if (big) return [[(i * 7) % (W / 2), (i * 5) % (H / 2), W / 2, H / 2]];
    const x = (i * 3) % (W - 80), y = (i * 2) % (H - 80);
    return [[x, y, 70, 69]];
  };
  return new Promise((resolve) => {
    draw(null);
    let i = 0, t0 = 0, missed = 0, last = 0;
    const step = (t) => {
      if (i === 1) t0 = t;
      else if (i > 1 && t - last > 1.5 * (1000 / 60)) missed += Math.round((t - last) / (1000 / 60)) - 1;
      last = t;
      if (i++ === frames + 1) return resolve({ ms: (t - t0) / frames, missed: missed / (frames + missed) });
      if (way !== 'idle') draw(way === 'whole' ? null : damage(i));
      requestAnimationFrame(step);
    };
    requestAnimationFrame(step);
  });
}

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
  for (const [pid, t] of ticks) {
    for (let p = pid; p; p = parents.get(p)) {
      if (p === rootPid && pid !== rootPid) { sum += t; break; }
    }
  }
  return sum;
}

const TICK_MS = 10;  // USER_HZ 100
for (const rasterizer of rasterizers) {
  const browser = await launchBrowser({ rasterizer });
  for (const big of [false, true]) {
    for (const way of ['idle', 'preserved', 'offscreen', 'whole']) {
      const runs = [];
      for (let round = 0; round < 3; ++round) {
        const ctx = await browser.newContext({ viewport: { width: 768, height: 1024 }, deviceScaleFactor: 1 });
        const page = await ctx.newPage();
        await page.setContent('<body style="margin:0"></body>');
        await page.evaluate(playWay, [way, 30, big]);  // warm up: shaders, first frames
        const c0 = cpuTicks();
        const r = await page.evaluate(playWay, [way, FRAMES, big]);
        r.cpu = ((cpuTicks() - c0) * TICK_MS) / FRAMES;
        runs.push(r);
        await ctx.close();
      }
      runs.sort((a, b) => a.cpu - b.cpu);
      const r = runs[1];
      console.log(`${rasterizer}\t${big ? 'quarter screen' : 'one sprite'}\t${way}\t` +
        `cpu ${r.cpu.toFixed(2)} ms/frame\tframe ${r.ms.toFixed(2)} ms\tmissed ${(100 * r.missed).toFixed(1)} %`);
    }
  }
  await browser.close();
}
