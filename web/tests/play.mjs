// The game in a real browser (headless Chromium, SwiftShader WebGL) driven through real touch
// events: the desktop's course from splash to the drawing screen, then a two-finger pinch on a
// sticker, each screen's picture against the native headless runner's at the same frame, the
// letterbox in a wide window, a reload that keeps the settings and the saved pictures, the
// share flow behind the parental gate (and random taps on it), a browser storage that is refused
// or full, no ads, no console errors, a second visit offline, the build's files sent
// precompressed in the encoding asked for, the course on a phone upright (turned sideways on
// every screen), and the loading bar on a slow line.
//
// usage: node play.mjs WEB_DIR NATIVE_EXE COURSE WORK_DIR
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import zlib from 'node:zlib';
import { parseScript, waitFrames } from './script.mjs';
import { play } from './player.mjs';
import { launchBrowser, serve, comparePictures } from './support.mjs';

const [webDir, nativeExe, coursePath, workDir] = process.argv.slice(2).map((a) => path.resolve(a));
const failures = [];
const check = (ok, what) => { if (!ok) failures.push(what); return ok; };
const log = (...a) => console.log('web test:', ...a);

fs.rmSync(workDir, { recursive: true, force: true });
fs.mkdirSync(workDir, { recursive: true });

// The pinch the course leaves out: a sticker from the first strip, then both fingers spread on it.
const PINCH = `
tap @categoryItems[2]
wait 0.5
tap @stickerItems1[2]
wait 0.8
node sticker[0]
pinch @sticker[0] 30 90 20
wait 0.3
node sticker[0]
wait 0.5
`;
const course = parseScript(fs.readFileSync(coursePath, 'utf8') + PINCH);

// The native run, in parallel: the same script with a screenshot after every wait.
function runNative() {
  const shots = path.join(workDir, 'native');
  fs.mkdirSync(shots);
  const lines = [];
  course.forEach((c, i) => {
    lines.push(c.source);
    if (c.kind === 'wait') lines.push(`shot ${path.join(shots, `${i}.png`)}`);
  });
  const script = path.join(workDir, 'native-course.txt');
  fs.writeFileSync(script, lines.join('\n') + '\n');
  return new Promise((resolve) => {
    const p = spawn(nativeExe, ['--headless', '--seed', '1', '--writable', path.join(workDir, 'native-writable'),
      '--script', script], { env: { ...process.env, SDL_AUDIODRIVER: 'dummy' } });
    let out = '', err = '';
    p.stdout.on('data', (d) => { out += d; });
    p.stderr.on('data', (d) => { err += d; });
    p.on('close', (code) => resolve({ code, err, shots, events: jsonLines(out.split('\n')) }));
  });
}

function jsonLines(lines) {
  const out = [];
  for (const l of lines) {
    if (!l.startsWith('{')) continue;
    try { out.push(JSON.parse(l)); } catch { /* a host line, not an event */ }
  }
  return out;
}

// The storage is back and the game started.
const started = (page) => page.waitForFunction(() => window.Module && Module.pebblewickStarted, null, { timeout: 60000 });

// One page of the game: its events from the console, its errors, and the touch screen.
async function openGame(context, url) {
  const page = await context.newPage();
  const game = { page, events: [], errors: [], lines: [] };
  page.on('console', (m) => {
    const t = m.text();
    if (m.type() === 'error') game.errors.push(t);
    game.lines.push(t);
    if (t.startsWith('{')) { try { game.events.push(JSON.parse(t)); } catch { /* not an event */ } }
  });
  page.on('pageerror', (e) => game.errors.push(String(e)));
  game.cdp = await context.newCDPSession(page);
  await page.goto(url);
  await started(page);
  return game;
}

const canvasShot = async (page) => {
  const box = await page.locator('#canvas').boundingBox();
  return { box, png: await page.screenshot({ clip: box }) };
};

const scenes = (events) => events.filter((e) => e.ev === 'scene').map((e) => e.name);
const hostCalls = (events) => events.filter((e) => e.ev === 'host').map((e) => e.method + (e.found ? '' : '?'));

async function main() {
  const native = runNative();
  const server = await serve(webDir);
  const browser = await launchBrowser();
  const base = server.url;
  log('serving', base);
  try {
    const context = await browser.newContext({ viewport: { width: 768, height: 1024 }, deviceScaleFactor: 1,
      hasTouch: true, isMobile: false, acceptDownloads: true });
    const compare = await browser.newPage();

    // Counts the scissor boxes under a quarter of the canvas (only a frame redrawn in part sets
    // one), on every page of this context.
    await context.addInitScript(() => {
      window.pwPartBoxes = 0;
      const P = WebGLRenderingContext.prototype, scissor = P.scissor;
      P.scissor = function (x, y, w, h) {
        if (w * h < (this.drawingBufferWidth * this.drawingBufferHeight) / 4) window.pwPartBoxes++;
        return scissor.call(this, x, y, w, h);
      };
    });
    // The course, stepped, with a picture of each screen after its first wait.
    const game = await openGame(context, `${base}/?seed=1&stepped=1`);
    await game.page.evaluate(() => Module.pebblewickStep(1));  // the first scene enters, as at launch
    const shots = [];
    let shotScene = null;
    await play(game, course, async (i) => {
      const now = scenes(game.events).at(-1);
      if (now && now !== shotScene) {
        shotScene = now;
        const s = await canvasShot(game.page);
        fs.writeFileSync(path.join(workDir, `web-${i}-${now}.png`), s.png);
        shots.push({ i, scene: now, ...s });
      }
    });
    log('course played,', game.events.length, 'events');
    // The canvas keeps its picture: frames that changed a little redraw only that.
    const kept = await game.page.evaluate(() => [document.querySelector('canvas').getContext('webgl')
      .getContextAttributes().preserveDrawingBuffer, window.pwPartBoxes]);
    check(kept[0] === true && kept[1] > 100, `the canvas's picture is not kept and redrawn in part: ${kept}`);
    fs.writeFileSync(path.join(workDir, 'course-console.txt'), game.lines.join('\n') + '\n');  // to read when a check fails
    check(!game.lines.some((l) => l.includes('WebGL context was lost')), 'the WebGL context was lost during the course');
    // Unless the page sees its software rasterizer, the renderer samples render targets still
    // being drawn into, which such a rasterizer waits for.
    const drawnBy = game.events.find((e) => e.ev === 'log' && e.tag === 'Web' && e.text.startsWith('drawn by '));
    check(drawnBy && /SwiftShader/.test(drawnBy.text) && /\(software/.test(drawnBy.text),
      `SwiftShader not seen as a software rasterizer: ${drawnBy && drawnBy.text}`);

    const nat = await native;
    check(nat.code === 0, `the native run exited with ${nat.code}: ${nat.err.slice(-300)}`);
    const want = ['SplashActivity', 'HelloWorld', 'LevelScreen', 'Playarea1', 'Playarea2', 'Design'];
    check(JSON.stringify(scenes(game.events)) === JSON.stringify(want), `screens in the browser: ${scenes(game.events)}`);
    check(JSON.stringify(scenes(game.events)) === JSON.stringify(scenes(nat.events)),
      `screens differ: browser ${scenes(game.events)}, native ${scenes(nat.events)}`);
    check(JSON.stringify(hostCalls(game.events)) === JSON.stringify(hostCalls(nat.events)),
      `host calls differ:\n  browser ${hostCalls(game.events)}\n  native  ${hostCalls(nat.events)}`);
    const flags = (evs) => {
      const st = evs.filter((e) => e.ev === 'state' && e.scene === 'Playarea2').at(-1);
      return st ? Object.entries(st.globals).filter(([k]) => k.startsWith('var_CB_')) : [];
    };
    check(flags(game.events).length === 12 && flags(game.events).every(([, v]) => v === 1),
      `completion flags before the drawing screen: ${JSON.stringify(flags(game.events))}`);
    const bg = game.events.filter((e) => e.ev === 'node' && e.name === 'backgroundSprite').at(0);
    check(bg && bg.found && bg.texture.endsWith('Image_Save1.png'), `the drawing's background: ${JSON.stringify(bg)}`);
    const stickers = game.events.filter((e) => e.ev === 'node' && e.name === 'sticker[0]');
    check(stickers.length === 2 && stickers[0].found && stickers[1].found && stickers[1].scaleX > stickers[0].scaleX * 1.5,
      `the pinch did not enlarge the sticker: ${JSON.stringify(stickers.map((s) => s.scaleX))}`);
    const natStickers = nat.events.filter((e) => e.ev === 'node' && e.name === 'sticker[0]');
    check(natStickers.length === 2 && Math.abs(natStickers[1].scaleX - stickers[1]?.scaleX) < 0.05,
      `the sticker's scale: browser ${stickers[1]?.scaleX}, native ${natStickers[1]?.scaleX}`);

    // Each screen against the native picture of the same frame.
    check(shots.length === want.length, `pictures of ${shots.map((s) => s.scene)}`);
    for (const s of shots) {
      check(s.box.width === 768 && s.box.height === 1024, `${s.scene}: the canvas is ${s.box.width} x ${s.box.height}`);
      const nativePng = fs.readFileSync(path.join(nat.shots, `${s.i}.png`));
      const d = await comparePictures(compare, s.png, nativePng);
      log(`${s.scene}: mean difference ${d.mean.toFixed(2)}, ${(d.far * 100).toFixed(2)}% pixels far off`);
      check(d.mean < 2 && d.far < 0.01, `${s.scene} looks unlike the native picture: ${JSON.stringify(d)}`);
    }

    // The settings and both pictures are in the browser's storage: a reload finds them.
    await game.page.waitForFunction(() => Module.pebblewickStorage.outstanding === 0);
    const files = async (page) => page.evaluate(() => {
      const out = {};
      for (const f of ['settings.txt', 'Image_Save1.png', 'Image_Save.png']) {
        try { const b = Module.FS.readFile('/pebblewick/' + f); out[f] = b.length + ':' + b.reduce((h, x) => (h * 31 + x) >>> 0, 7); } catch { out[f] = null; }
      }
      return out;
    });
    const before = await files(game.page);
    check(before['settings.txt'] && before['Image_Save1.png'], `written before the reload: ${JSON.stringify(before)}`);
    await game.page.reload();
    await started(game.page);
    await game.page.evaluate(() => Module.pebblewickStep(1));
    const after = await files(game.page);
    check(after['settings.txt'] === before['settings.txt'], `settings after the reload: ${after['settings.txt']} (before ${before['settings.txt']})`);
    check(after['Image_Save1.png'] === before['Image_Save1.png'], 'the drawing background picture did not survive the reload');
    check(game.errors.length === 0, `console errors: ${game.errors.join(' | ')}`);
    await game.page.close();

    await shareFlow(context, base, compare);
    await gateByChance(context, base);
    await phoneCourse(browser, base, compare, nat);
    await loadingProgress(browser, base, compare);
    await lifecycle(context, base);
    await storageFaults(browser, base);
    await letterbox(browser, base, compare, shots.find((s) => s.scene === 'SplashActivity'), nat);
    await offline(context, base);
    await brokenDownloads(browser, base);
    await compressedDownloads(base);
    await compare.close();
    await context.close();
  } finally {
    await browser.close();
    server.close();
  }
  if (failures.length) {
    console.log(`web test: ${failures.length} check(s) failed (work in ${workDir}):`);
    for (const f of failures) console.log('  - ' + f);
    process.exit(1);
  }
  log('all checks passed');
}

// Share from the title's settings panel, behind the parental gate: it says what it is for; a
// child's long, wiggly press sliding off a key does nothing; a wrong key closes it, and so do
// Escape, Backspace and the browser's back button (which then do not reach the game); the
// digits asked for in words open it, and the picture is downloaded (this browser has no share
// sheet).
async function shareFlow(context, base) {
  const game = await openGame(context, `${base}/?seed=1&stepped=1`);
  const { page } = game;
  await page.evaluate(() => Module.pebblewickStep(1));
  await play(game, parseScript(`wait 0.5\ntap @playSprite\nwait 2.5\ntap @settingsItem\nwait 1.2\ntap @shareItem\nwait 0.5\n`));
  const gate = page.locator('#gate');
  const isOpen = () => gate.evaluate((g) => g.classList.contains('open'));
  check(await isOpen(), 'the share button did not open the parental gate');
  const what = await page.locator('#gate-what').textContent({ timeout: 2000 }).catch(() => null);
  check(/share/i.test(what) && /picture/.test(what), `the gate does not say what it is for: ${what}`);
  if (!check(await page.locator('#gate-keys').count() === 1, 'the gate has no keys to answer its question on')) return page.close();
  let downloaded = null;
  page.on('download', (d) => { downloaded = d; });
  const reopen = () => page.evaluate(() => Module.pebblewickHost.ask('share',
    { file: 'Image_Save.png', path: '/pebblewick/Image_Save.png' }));
  const answer = async () => (await page.locator('#gate-question').textContent()).split(':')[1].replace('.', '')
    .split(',').map((w) => ['zero', 'one', 'two', 'three', 'four', 'five', 'six', 'seven', 'eight', 'nine'].indexOf(w.trim()));
  const key = (d) => page.locator(`#gate-keys button[data-digit="${d}"]`);

  // A child: a 3.5 s wiggly press on the first digit asked for, the finger sliding 400 px away.
  const box = await key((await answer())[0]).boundingBox();
  const cx = box.x + box.width / 2, cy = box.y + box.height / 2;
  await page.mouse.move(cx, cy);
  await page.mouse.down();
  for (let k = 0; k < 35; ++k) {
    await page.mouse.move(cx + (k % 2 ? 6 : -6), cy + (k % 3) * 4);
    await page.waitForTimeout(100);
  }
  await page.mouse.move(cx + 400, cy, { steps: 8 });
  await page.mouse.up();
  await page.waitForTimeout(300);
  check(!downloaded && (await isOpen()) && (await page.locator('#gate-typed').textContent()) === '___',
    'a long press sliding off a key of the parental gate did something');
  // A wrong key closes the gate.
  await key(((await answer())[0] + 1) % 10).tap();
  await page.waitForTimeout(300);
  check(!downloaded && !(await isOpen()), 'a wrong key did not close the parental gate');
  // The back keys close it, and the game does not see them.
  const backs = () => game.events.filter((e) => e.ev === 'log' && e.text === 'Back Key Click').length;
  for (const [name, press] of [['Escape', () => page.keyboard.press('Escape')], ['Backspace', () => page.keyboard.press('Backspace')],
    ['the back button', () => page.evaluate(() => history.back())]]) {
    await reopen();
    check(await isOpen(), `the gate did not open again before ${name}`);
    const b0 = backs();
    await press();
    await page.waitForTimeout(200);
    await page.evaluate(() => Module.pebblewickStep(2));
    check(!(await isOpen()) && backs() === b0 && scenes(game.events).at(-1) === 'HelloWorld',
      `${name} on the parental gate: open ${await isOpen()}, back keys to the game ${backs() - b0}, on ${scenes(game.events).at(-1)}`);
  }
  check(await page.evaluate(() => location.search.includes('stepped')), 'the back button on the gate left the page');
  // A grown-up reads the words and taps the digits.
  await reopen();
  const wait = page.waitForEvent('download', { timeout: 15000 });
  for (const d of await answer()) await key(d).tap();
  const d = await wait.catch(() => null);
  if (check(d, 'the digits asked for did not share or download the picture')) {
    const file = path.join(workDir, 'shared.png');
    await d.saveAs(file);
    const png = fs.readFileSync(file);
    check(png.length > 1000 && png.subarray(1, 4).toString() === 'PNG', `the shared file is not a picture (${png.length} bytes)`);
  }
  check(!(await isOpen()), 'the parental gate stayed open after it was passed');
  await game.page.evaluate(() => Module.pebblewickStep(2));
  check(game.events.some((e) => e.ev === 'log' && e.text === 'Sharing Done'), 'the game was not told the sharing is done');
  const ads = await game.page.evaluate(() => Module.pebblewickHost.adCalls);
  check(ads.includes('showMore') && game.lines.some((l) => l.startsWith('web host: no ads in the browser')),
    `promotion calls were not logged: ${ads}`);
  await game.page.waitForTimeout(1200);  // the download's link is gone a second later
  const shown = await game.page.evaluate(() => [...document.body.querySelectorAll('iframe, video, ins, object, embed')].length +
    [...document.body.children].filter((e) => !['canvas', 'gate', 'loading', 'turn'].includes(e.id) && e.tagName !== 'SCRIPT').length);
  check(shown === 0, `the page shows ${shown} element(s) besides the game`);
  check(game.lines.some((l) => l.startsWith('web host: analytics, not sent: sendScreen')), 'analytics calls were not logged');
  check(game.errors.length === 0, `console errors in the share flow: ${game.errors.join(' | ')}`);
  await game.page.close();
}

// A child tapping the gate at random, 500 times: it passes far less than once in a hundred.
async function gateByChance(context, base) {
  const ctx = await context.browser().newContext({ viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true,
    acceptDownloads: true });
  const game = await openGame(ctx, `${base}/?seed=1&stepped=1`);
  const runs = 500;
  const { passed, taps } = await game.page.evaluate(async (n) => {
    const host = Module.pebblewickHost;
    let passed = 0, taps = 0;
    for (let t = 0; t < n; ++t) {
      host.ask('share', { file: 'Image_Save.png', path: '/pebblewick/Image_Save.png' });
      while (host.gateOpen) {
        const buttons = [...document.querySelectorAll('#gate button')];
        buttons[Math.floor(Math.random() * buttons.length)].click();
        ++taps;
      }
      await new Promise((r) => setTimeout(r, 0));
      if (host.lastShare) { ++passed; host.lastShare = null; }
    }
    return { passed, taps };
  }, runs);
  const said = game.lines.filter((l) => l.startsWith('web host: parental gate ')).length;
  log(`random taps on the gate: ${passed} of ${runs} passed (${taps} taps)`);
  check(passed <= runs / 100 && said >= 2 * runs, `random taps passed the parental gate ${passed} times in ${runs} (${said} gate lines)`);
  await ctx.close();
}

// The back keys (Escape, Backspace, the browser's back button), the page hidden and shown as the
// host's pause and resume, and the host's ScaleMyView called from the page.
async function lifecycle(context, base) {
  const game = await openGame(context, `${base}/?seed=1&stepped=1`);
  const { page } = game;
  await page.evaluate(() => Module.pebblewickStep(1));
  const toLevels = parseScript('tap @startItem\nwait 2\n');
  await play(game, parseScript('wait 0.5\ntap @playSprite\nwait 2.5\n'));
  // The mouse is one finger: a click on the start button.
  const mouseToLevels = async () => {
    const p = JSON.parse(await page.evaluate(() => Module.ccall('pebblewickWebNodeOnPage', 'string', ['string'], ['startItem'])));
    await page.mouse.move(p.x, p.y);
    await page.mouse.down();
    await page.evaluate(() => Module.pebblewickStep(1));
    await page.mouse.up();
    await page.evaluate(() => Module.pebblewickStep(1));
    await play(game, parseScript('wait 2\n'));
  };
  for (const [what, press, go] of [['Escape', () => page.keyboard.press('Escape'), mouseToLevels],
    ['Backspace', () => page.keyboard.press('Backspace')],
    ['the back button', () => page.evaluate(() => history.back())]]) {
    if (go) await go();
    else await play(game, toLevels);
    const at = scenes(game.events).at(-1);
    await press();
    await page.waitForTimeout(100);  // the back button's event comes from the browser, a moment later
    await play(game, parseScript('wait 2\n'));
    check(at === 'LevelScreen' && scenes(game.events).at(-1) === 'HelloWorld',
      `${what} on ${at} led to ${scenes(game.events).at(-1)}, not back to the title`);
  }
  check(await page.evaluate(() => location.search.includes('stepped')), 'the back button left the page');

  const setHidden = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  const sounds = () => game.events.filter((e) => e.ev === 'sound').map((e) => e.op);
  const n = sounds().length;
  await setHidden(true);
  await page.evaluate(() => Module.pebblewickStep(30));
  check(sounds().slice(n).includes('pauseMusic') && sounds().slice(n).includes('pauseAll'),
    `hiding the page did not pause the sound: ${sounds().slice(n)}`);
  await setHidden(false);
  await page.evaluate(() => Module.pebblewickStep(2));
  check(sounds().slice(n).includes('resumeMusic') && sounds().slice(n).includes('resumeAll'),
    `showing the page did not resume the sound: ${sounds().slice(n)}`);

  const settings = () => game.events.filter((e) => e.ev === 'setting' && e.key === 'Scale_Ratio').length;
  const s0 = settings();
  await page.evaluate(() => Module.pebblewickHost.ScaleMyView('48'));
  check(settings() > s0, 'ScaleMyView from the page did not reach the game');
  check(game.errors.length === 0, `console errors (lifecycle): ${game.errors.join(' | ')}`);
  await page.close();
}

// The browser's storage refused (private mode: the database cannot be opened, or its opening
// never answers), full (a quota: the commit aborts, or the put throws) or stuck (a transaction
// that never ends): the game starts and plays on, the title's
// picture for sharing is a failed save as on a full disk (the log line, the file event, no share
// sheet) and the folder keeps the picture IndexedDB holds; after a reload the picture is the
// last one saved, whole, never the one refused.
async function storageFaults(browser, base) {
  const refusals = [
    ['open throws', () => {
      IDBFactory.prototype.open = function () { throw new DOMException('The operation is insecure.', 'SecurityError'); };
    }],
    ['open fails', () => {  // a newer database of the same name: the game's open fails with VersionError
      indexedDB.open('/pebblewick', 99);
    }],
    ['open never answers', () => {  // an older connection that will not close blocks the game's upgrade
      const r = indexedDB.open('/pebblewick', 20);
      r.onsuccess = () => { window.pwHeld = r.result; };
    }],
  ];
  const fillings = [
    ['the quota is used up', null],
    ['a put throws', () => {
      const put = IDBObjectStore.prototype.put;
      IDBObjectStore.prototype.put = function (...a) {
        if (window.pwFull) throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
        return put.apply(this, a);
      };
    }],
  ];
  const toTitle = parseScript('wait 0.5\ntap @playSprite\nwait 2.5\n');
  const share = parseScript('tap @settingsItem\nwait 1.2\ntap @shareItem\nwait 0.5\n');
  const logged = (g, text) => g.events.some((e) => e.ev === 'log' && e.text.startsWith(text));
  const fileEvents = (g, name) => g.events.filter((e) => e.ev === 'file' && e.name === name).map((e) => e.ok);
  const gateOpen = (g) => g.page.locator('#gate').evaluate((el) => el.classList.contains('open'));
  // The record IndexedDB holds, read past the game: its time and a hash of its bytes.
  const stored = (page, name) => page.evaluate((n) => new Promise((resolve) => {
    const req = indexedDB.open('/pebblewick');
    req.onerror = () => resolve('no database');
    req.onsuccess = () => {
      const get = req.result.transaction(['FILE_DATA']).objectStore('FILE_DATA').get('/pebblewick/' + n);
      get.onsuccess = () => {
        const r = get.result;
        req.result.close();
        resolve(r ? `${+r.timestamp}:${r.contents.length}:${r.contents.reduce((h, x) => (h * 31 + x) >>> 0, 7)}` : null);
      };
    };
  }), name);
  const inFolder = (page, name) => page.evaluate((n) => {
    try { const b = Module.FS.readFile('/pebblewick/' + n); return `${b.length}:${b.reduce((h, x) => (h * 31 + x) >>> 0, 7)}`; } catch { return null; }
  }, name);
  // A failed save of the share picture, reported as on a full disk, and the game plays on.
  const failedShare = async (g, what, why) => {
    const since = { events: g.events.splice(0) };  // this share's events only
    await play(g, share);
    await g.page.waitForFunction(() => Module.pebblewickStorage.outstanding === 0);
    await g.page.evaluate(() => Module.pebblewickStep(2));
    check(logged(g, `cannot write /pebblewick/Image_Save.png: ${why}`), `${what}: the refused picture's log line is missing`);
    check(logged(g, 'could not save Image_Save.png: share sheet not opened') && !(await gateOpen(g)),
      `${what}: the share sheet was offered for a picture not saved`);
    check(JSON.stringify(fileEvents(g, 'Image_Save.png')) === '[false]' && !logged(g, 'Image Captured Successfully'),
      `${what}: the picture's write was reported as ${JSON.stringify(fileEvents(g, 'Image_Save.png'))}`);
    g.events.unshift(...since.events);
    await play(g, parseScript('wait 2\ntap @startItem\nwait 2\n'));
    check(scenes(g.events).at(-1) === 'LevelScreen', `${what}: the game did not play on (at ${scenes(g.events).at(-1)})`);
    check(g.errors.length === 0, `${what}: console errors: ${g.errors.join(' | ')}`);
  };

  for (const [what, refuse] of refusals) {
    const ctx = await browser.newContext({ viewport: { width: 768, height: 1024 }, serviceWorkers: 'block' });
    await ctx.addInitScript(refuse);
    const g = await openGame(ctx, `${base}/?seed=1&stepped=1`).catch(() => null);
    if (!check(g, `${what}: the game did not start`)) { await ctx.close(); continue; }
    await g.page.evaluate(() => Module.pebblewickStep(1));
    check(g.events.filter((e) => e.ev === 'log' && e.tag === 'WebStorage' &&
      e.text.startsWith("the browser's storage cannot be opened")).length === 1, `${what}: the refused storage is not named once`);
    await play(g, toTitle);
    await failedShare(g, what, "the browser's storage is not available");
    check(await inFolder(g.page, 'Image_Save.png') === null, `${what}: a picture not saved is left in the folder`);
    await ctx.close();
  }

  // A transaction that never ends (kept busy here) fails the save after a while; the next ones go on.
  {
    const what = 'a transaction that does not end';
    const ctx = await browser.newContext({ viewport: { width: 768, height: 1024 }, serviceWorkers: 'block' });
    await ctx.addInitScript(() => {
      const put = IDBObjectStore.prototype.put;
      IDBObjectStore.prototype.put = function (...a) {
        const r = put.apply(this, a);
        const store = this;
        const spin = () => { if (window.pwHang) store.get('none').onsuccess = spin; };
        spin();
        return r;
      };
    });
    const g = await openGame(ctx, `${base}/?seed=1&stepped=1`);
    await g.page.evaluate(() => Module.pebblewickStep(1));
    await play(g, toTitle);
    await g.page.evaluate(() => { window.pwHang = true; });
    await failedShare(g, what, "the browser's storage did not answer in 10 seconds");
    await g.page.evaluate(() => { window.pwHang = false; });
    const n = fileEvents(g, 'settings.txt').length;
    await g.page.evaluate(() => Module.pebblewickHost.ScaleMyView('60'));
    await g.page.waitForFunction(() => Module.pebblewickStorage.outstanding === 0);
    check(fileEvents(g, 'settings.txt').slice(n).join() === 'true', `${what}: the next save was not kept`);
    await ctx.close();
  }

  for (const [what, fill] of fillings) {
    const ctx = await browser.newContext({ viewport: { width: 768, height: 1024 }, serviceWorkers: 'block' });
    if (fill) await ctx.addInitScript(fill);
    // A quota holds only from a connection opened after it: room for the game's start and an
    // earlier small picture, not for the title's.
    const quota = fill ? null : await ctx.newCDPSession(await ctx.newPage());
    if (quota) await quota.send('Storage.overrideQuotaForOrigin', { origin: base, quotaSize: 150000 });
    const g = await openGame(ctx, `${base}/?seed=1&stepped=1`);
    // An earlier picture in the store, as IDBFS wrote its records: the one a failed save must leave.
    await g.page.evaluate(async () => {
      const bytes = new Uint8Array(await (await fetch('icon-192.png')).arrayBuffer());
      await new Promise((resolve, reject) => {
        const req = indexedDB.open('/pebblewick');
        req.onsuccess = () => {
          const tx = req.result.transaction(['FILE_DATA'], 'readwrite');
          tx.objectStore('FILE_DATA').put({ timestamp: new Date(1e12), mode: 0o100644, contents: bytes }, '/pebblewick/Image_Save.png');
          tx.oncomplete = () => { req.result.close(); resolve(); };
          tx.onabort = () => reject(tx.error);
        };
      });
    });
    const first = await stored(g.page, 'Image_Save.png');
    const firstBytes = first.split(':').slice(1).join(':');
    await g.page.reload();
    await started(g.page);
    check(await inFolder(g.page, 'Image_Save.png') === firstBytes, `${what}: the stored picture was not loaded`);
    await g.page.evaluate(() => Module.pebblewickStep(1));
    if (fill) await g.page.evaluate(() => { window.pwFull = true; });
    await play(g, toTitle);
    await failedShare(g, what, "the browser's storage is full");
    check(await stored(g.page, 'Image_Save.png') === first, `${what}: the store's picture changed: ${await stored(g.page, 'Image_Save.png')}, was ${first}`);
    check(await inFolder(g.page, 'Image_Save.png') === firstBytes,
      `${what}: the folder does not hold the store's picture after the refused save`);
    // Room again, and a reload: the last picture saved, whole.
    if (fill) await g.page.evaluate(() => { window.pwFull = false; });
    await g.page.reload();
    await started(g.page);
    check(await inFolder(g.page, 'Image_Save.png') === firstBytes,
      `${what}: after a reload the picture is not the last one saved`);
    check(g.errors.length === 0, `${what}: console errors: ${g.errors.join(' | ')}`);
    await ctx.close();
  }
}

// A wide window: the canvas keeps the design's aspect, centred, and shows the same picture.
async function letterbox(browser, base, compare, splash, nat) {
  const ctx = await browser.newContext({ viewport: { width: 1200, height: 800 }, deviceScaleFactor: 2, hasTouch: true });
  const game = await openGame(ctx, `${base}/?seed=1&stepped=1`);
  await game.page.evaluate((n) => Module.pebblewickStep(n), 1 + waitFrames(0.5));
  const s = await canvasShot(game.page);
  const px = await game.page.evaluate(() => [canvas.width, canvas.height]);
  check(Math.abs(s.box.width / s.box.height - 0.75) < 0.01 && s.box.height === 800 && Math.abs(s.box.x - 300) <= 1,
    `letterbox: the canvas is ${JSON.stringify(s.box)} in a 1200 x 800 window`);
  check(px[0] === 1200 && px[1] === 1600, `high density: the canvas has ${px} pixels for 600 x 800 at ratio 2`);
  if (splash) {
    const d = await comparePictures(compare, s.png, fs.readFileSync(path.join(nat.shots, `${splash.i}.png`)));
    log(`letterboxed splash: mean difference ${d.mean.toFixed(2)}`);
    check(d.mean < 3 && d.far < 0.02, `the letterboxed splash looks unlike the native one: ${JSON.stringify(d)}`);
  }
  // Turned to portrait: the canvas follows.
  await game.page.setViewportSize({ width: 800, height: 1200 });
  await game.page.evaluate(() => Module.pebblewickStep(1));
  const turned = await game.page.locator('#canvas').boundingBox();
  const turnedPx = await game.page.evaluate(() => [canvas.width, canvas.height]);
  check(turned.width === 800 && Math.abs(turned.height - 1066) <= 1 && Math.abs(turned.y - 67) <= 1 &&
    turnedPx[0] === 1600, `after turning to 800 x 1200 the canvas is ${JSON.stringify(turned)}, ${turnedPx} pixels`);
  const manifest = await game.page.evaluate(async () => (await fetch('manifest.webmanifest')).json());
  check(manifest.start_url && manifest.display && manifest.icons.some((i) => i.sizes === '512x512'),
    `the manifest does not make the game installable: ${JSON.stringify(manifest)}`);
  check(game.errors.length === 0, `console errors (letterbox): ${game.errors.join(' | ')}`);
  await ctx.close();
}

// The service worker cached the build on the first visit: with no network the game still opens.
async function offline(context, base) {
  const page = await context.newPage();
  await page.goto(`${base}/?seed=1`);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(async () => {
    const c = await caches.open('pebblewick-v1');
    return (await c.keys()).length >= 8;
  }, null, { timeout: 30000 });
  await context.setOffline(true);
  await page.addInitScript(() => {  // counts what is drawn into the canvas
    window.pwDraws = 0;
    const P = WebGLRenderingContext.prototype;
    for (const k of ['drawArrays', 'drawElements', 'clear']) {
      const f = P[k];
      P[k] = function (...a) { window.pwDraws++; return f.apply(this, a); };
    }
  });
  await page.reload();
  const ok = await page.waitForFunction(() => window.Module && Module.pebblewickHost.firstFrameAt !== null,
    null, { timeout: 60000 }).then(() => true, () => false);
  check(ok, 'the game does not open offline after the first visit');
  // Running by itself (animation frames, not steps): frames keep coming.
  const f0 = await page.evaluate(() => Module._pebblewickWebFrames());
  await page.waitForTimeout(500);
  const f1 = await page.evaluate(() => Module._pebblewickWebFrames());
  check(f1 > f0, `the game's frames do not advance by themselves (${f0} -> ${f1})`);
  // The splash is still by then: its frames come, and draw nothing.
  await page.waitForTimeout(1000);
  const [d0, g0] = await page.evaluate(() => [window.pwDraws, Module._pebblewickWebFrames()]);
  await page.waitForTimeout(1000);
  const [d1, g1] = await page.evaluate(() => [window.pwDraws, Module._pebblewickWebFrames()]);
  check(g1 > g0 && d1 === d0, `a still splash drew ${d1 - d0} times in ${g1 - g0} frames`);
  await context.setOffline(false);
  await page.close();
}

// A download that fails leaves a message, not "Loading…"; a pack damaged on the way is named in
// one line, and the game plays on.
async function brokenDownloads(browser, base) {
  const ctx = await browser.newContext({ viewport: { width: 768, height: 1024 }, serviceWorkers: 'block' });
  const missing = await ctx.newPage();
  await missing.route('**/pebblewick.data', (r) => r.fulfill({ status: 404, body: 'File not found' }));
  await missing.goto(`${base}/?seed=1`);
  const said = await missing.waitForFunction(() => /could not be loaded/.test(document.getElementById('loading')?.textContent),
    null, { timeout: 30000 }).then(() => true, () => false);
  check(said, `with no data file the page says: ${await missing.evaluate(() => document.body.innerText.slice(0, 200))}`);
  await missing.close();

  const damaged = await ctx.newPage();
  await damaged.route('**/pebblewick.data', async (r) => {
    const body = Buffer.from(await (await r.fetch()).body());
    for (let i = 0; i < 64; ++i) body[200000 + i] ^= 0xff;
    await r.fulfill({ status: 200, body, headers: { 'content-type': 'application/octet-stream' } });
  });
  const lines = [];
  damaged.on('console', (m) => lines.push(m.text()));
  await damaged.goto(`${base}/?seed=1`);
  await started(damaged);
  await damaged.waitForFunction(() => Module.pebblewickHost.firstFrameAt !== null, null, { timeout: 30000 });
  const named = lines.filter((l) => l.includes('the asset pack') && l.includes('damaged'));
  check(named.length === 1, `a damaged pack was named in ${named.length} line(s)`);
  await damaged.close();
  await ctx.close();
}

// Each big file comes as the build's .br to a client that takes brotli, as its .gz to one that
// takes gzip only, and as it is to one that takes neither; each decodes to the file.
async function compressedDownloads(base) {
  const get = (name, acceptEncoding) => new Promise((resolve, reject) => {
    http.get(`${base}/${name}`, { headers: { 'Accept-Encoding': acceptEncoding } }, (res) => {
      const parts = [];
      res.on('data', (d) => parts.push(d));
      res.on('end', () => resolve({ coding: res.headers['content-encoding'] ?? 'identity', body: Buffer.concat(parts) }));
    }).on('error', reject);
  });
  const decode = { br: zlib.brotliDecompressSync, gzip: zlib.gunzipSync, identity: (b) => b };
  for (const name of ['pebblewick.wasm', 'pebblewick.data', 'pebblewick.js']) {
    const file = fs.readFileSync(path.join(webDir, name));
    for (const [asked, want, copy] of [['gzip, deflate, br', 'br', '.br'], ['gzip;q=1, br;q=0', 'gzip', '.gz'], ['identity', 'identity', '']]) {
      const r = await get(name, asked);
      if (!check(r.coding === want, `${name} asked with "${asked}" came as ${r.coding}, not ${want}`)) continue;
      if (copy) check(r.body.equals(fs.readFileSync(path.join(webDir, name + copy))), `${name}: not the build's ${copy} sent`);
      check(decode[want](r.body).equals(file), `${name} sent as ${want} does not decode to the file`);
    }
  }
}

// ---- Phones: the course upright on a 390 x 844 phone, turned sideways on every screen ----

// Where the pictures of the phone's screens are kept (beside the work folder's other pictures).
const phoneShots = () => {
  const dir = path.join(workDir, 'phone');
  fs.mkdirSync(dir, { recursive: true });
  return dir;
};

// The commonest colour of each rectangle ([x, y, w, h] in the PNG's pixels) of a PNG, colours
// counted alike within 16 in each channel, in the outer quarters of its width.
async function commonColours(page, png, rects) {
  return page.evaluate(async ([b64, boxes]) => {
    const img = await createImageBitmap(await (await fetch('data:image/png;base64,' + b64)).blob());
    const c = new OffscreenCanvas(img.width, img.height);
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    return boxes.map(([x, y, w, h]) => {
      const d = g.getImageData(x, y, w, h).data;
      const kinds = new Map();
      let best = null;
      for (let i = 0; i < d.length; i += 4) {
        const at = (i / 4) % w;
        if (at >= w / 4 && at < w * 3 / 4) continue;
        const key = ((d[i] >> 4) << 8) | ((d[i + 1] >> 4) << 4) | (d[i + 2] >> 4);
        if (!kinds.has(key)) kinds.set(key, [0, 0, 0, 0]);
        const k = kinds.get(key);
        k[0] += d[i]; k[1] += d[i + 1]; k[2] += d[i + 2]; ++k[3];
        if (!best || k[3] > best[3]) best = k;
      }
      return best.slice(0, 3).map((v) => Math.round(v / best[3]));
    });
  }, [png.toString('base64'), rects]);
}
const colourGap = (a, b) => Math.max(...a.map((v, i) => Math.abs(v - b[i])));

// Records the page's asks for the whole screen and an upright lock (a headless browser has no
// screen to lock).
const recordWholeScreenAsks = () => {
  window.pwAsks = [];
  Element.prototype.requestFullscreen = function () { window.pwAsks.push('fullscreen'); return Promise.resolve(); };
  if (window.screen.orientation) {
    window.screen.orientation.lock = function (o) { window.pwAsks.push('lock ' + o); return Promise.resolve(); };
  }
};

async function phoneCourse(browser, base, compare, nat) {
  const upright = { width: 390, height: 844 }, sideways = { width: 844, height: 390 };
  const ctx = await browser.newContext({ viewport: upright, deviceScaleFactor: 2, hasTouch: true, isMobile: true });
  await ctx.addInitScript(recordWholeScreenAsks);
  const game = await openGame(ctx, `${base}/?seed=1&stepped=1`);
  const { page } = game;
  await page.evaluate(() => Module.pebblewickStep(1));
  const dir = phoneShots();
  const seen = [];
  let shotScene = null;
  await play(game, course, async (i) => {
    const now = scenes(game.events).at(-1);
    if (!now || now === shotScene) return;
    shotScene = now;
    // Upright: the picture fills the width, the bars above and below continue its edges.
    const s = await canvasShot(page);
    check(s.box.width === 390 && Math.abs(s.box.height - 520) <= 1 && Math.abs(s.box.y - 162) <= 1,
      `${now} on the upright phone: the canvas is ${JSON.stringify(s.box)}`);
    const d = await comparePictures(compare, s.png, fs.readFileSync(path.join(nat.shots, `${i}.png`)));
    check(d.mean < 3 && d.far < 0.02, `${now} on the upright phone looks unlike the native picture: ${JSON.stringify(d)}`);
    const whole = await page.screenshot();
    fs.writeFileSync(path.join(dir, `upright-${i}-${now}.png`), whole);
    const r = 2;  // pixels per CSS pixel
    const top = Math.round(s.box.y * r), bottom = Math.round((s.box.y + s.box.height) * r);
    const [barTop, edgeTop, edgeBottom, barBottom] = await commonColours(compare, whole,
      [[0, top - 40, 780, 30], [0, top, 780, 2], [0, bottom - 2, 780, 2], [0, bottom + 10, 780, 30]]);
    check(colourGap(barTop, edgeTop) <= 24 && colourGap(barBottom, edgeBottom) <= 24,
      `${now}: the bars (${barTop} above, ${barBottom} below) are not the picture's edges (${edgeTop}, ${edgeBottom})`);
    // Sideways: a picture asks to turn the phone, in place of the game; upright again, the game.
    // No frame is stepped meanwhile: the course stays frame for frame with the native run.
    await page.setViewportSize(sideways);
    await page.waitForFunction(() => window.innerWidth > window.innerHeight);
    await page.waitForTimeout(100);  // the resize event comes a moment later
    const turned = await page.evaluate(() => ({
      turn: !!document.getElementById('turn') && getComputedStyle(document.getElementById('turn')).display !== 'none',
      game: getComputedStyle(document.getElementById('canvas')).visibility !== 'hidden',
    }));
    check(turned.turn && !turned.game, `${now} held sideways: ${JSON.stringify(turned)}`);
    fs.writeFileSync(path.join(dir, `sideways-${i}-${now}.png`), await page.screenshot());
    await page.setViewportSize(upright);
    const back = await page.waitForFunction(() => !document.getElementById('turn')?.classList.contains('shown') &&
      getComputedStyle(document.getElementById('canvas')).visibility !== 'hidden', null, { timeout: 3000 }).then(() => true, () => false);
    check(back, `${now}: turned upright again, the game is not shown`);
    // The game fits itself to the window at its next animation frame: the course's next touch
    // is placed by that fit.
    await page.waitForFunction(() => document.getElementById('canvas').getBoundingClientRect().width === 390);
    seen.push(now);
  });
  const want = ['SplashActivity', 'HelloWorld', 'LevelScreen', 'Playarea1', 'Playarea2', 'Design'];
  check(JSON.stringify(seen) === JSON.stringify(want), `screens on the phone: ${seen}`);
  check(JSON.stringify(hostCalls(game.events)) === JSON.stringify(hostCalls(nat.events)),
    `host calls on the phone differ from the native run's:\n  phone  ${hostCalls(game.events)}\n  native ${hostCalls(nat.events)}`);
  const asks = await page.evaluate(() => window.pwAsks);
  check(JSON.stringify(asks) === JSON.stringify(['fullscreen', 'lock portrait']),
    `the phone's touches asked for ${JSON.stringify(asks)}, not once for the whole screen and an upright lock`);
  check(game.errors.length === 0, `console errors on the phone: ${game.errors.join(' | ')}`);
  await ctx.close();

  // A tablet is no phone: no full screen asked for, no picture asking to turn it.
  const tablet = await browser.newContext({ viewport: { width: 1024, height: 768 }, hasTouch: true, isMobile: true });
  await tablet.addInitScript(recordWholeScreenAsks);
  const t = await openGame(tablet, `${base}/?seed=1&stepped=1`);
  await t.page.evaluate(() => Module.pebblewickStep(1));
  await play(t, parseScript('wait 0.5\ntap @playSprite\nwait 1\n'));
  const tab = await t.page.evaluate(() => ({ asks: window.pwAsks, turn: !!document.getElementById('turn')?.classList.contains('shown') }));
  check(tab.asks.length === 0 && !tab.turn, `on a tablet held sideways: ${JSON.stringify(tab)}`);
  await tablet.close();
}

// ---- The first visit on a slow line: a bar fills with the download, in the splash's colours ----

async function loadingProgress(browser, base, compare) {
  const ctx = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, hasTouch: true,
    isMobile: true, serviceWorkers: 'block' });
  const page = await ctx.newPage();
  const cdp = await ctx.newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 40,
    downloadThroughput: 1.6e6 / 8, uploadThroughput: 1.6e6 / 8 });
  await page.goto(`${base}/?seed=1`);
  const bar = () => page.evaluate(() => {
    const fill = document.getElementById('loading-fill'), bar = document.getElementById('loading-bar');
    return fill && { share: fill.getBoundingClientRect().width / bar.clientWidth,
      text: document.getElementById('loading-text').textContent, help: document.getElementById('loading-help').textContent,
      page: getComputedStyle(document.body).backgroundImage };
  });
  await page.waitForTimeout(1500);
  const a = await bar();
  fs.writeFileSync(path.join(phoneShots(), 'loading-slow-line.png'), await page.screenshot());
  await page.waitForTimeout(2000);
  const b = await bar();
  check(a && b && a.share > 0 && b.share > a.share + 0.05 && b.share < 0.95 && /\d+ %/.test(b.text),
    `at 1.6 Mbit/s the bar does not fill with the download: ${JSON.stringify([a, b])}`);
  check(a && /If the bar stops/.test(a.help), `the loading page does not say what to do if it stops: ${a && a.help}`);
  check(a && a.page.includes('rgb(255, 215, 125)') && a.page.includes('rgb(255, 161, 33)'),
    `the loading page is not in the splash's colours: ${a && a.page}`);
  await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  await page.close();

  // A download that stops (the asset pack never comes): the page says so and what to do.
  const stuck = await ctx.newPage();
  await stuck.route('**/pebblewick.data', () => new Promise(() => {}));
  await stuck.goto(`${base}/?seed=1`);
  const said = await stuck.waitForFunction(() => /download has stopped.*reload/.test(document.getElementById('loading-help')?.textContent),
    null, { timeout: 20000 }).then(() => true, () => false);
  check(said, `a stopped download is not told: ${await stuck.evaluate(() => document.body.innerText.slice(0, 300))}`);
  fs.writeFileSync(path.join(phoneShots(), 'loading-stopped.png'), await stuck.screenshot());
  await stuck.close();
  await ctx.close();
}

main().catch((e) => {
  console.error('web test:', e);
  process.exit(1);
});
