// The game in a real browser (headless Chromium, SwiftShader WebGL) driven through real touch
// events: the desktop's course from splash to the drawing screen, then a two-finger pinch on a
// sticker, each screen's picture against the native headless runner's at the same frame, the
// letterbox in a wide window, a reload that keeps the settings and the saved pictures, the
// share flow behind the parental gate, a browser storage that is refused or full, no ads, no
// console errors, a second visit offline, and the build's files sent precompressed in the
// encoding asked for.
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

// Share from the title's settings panel: the gate opens and a quick tap does not pass it; a
// three-second hold does, and the picture is downloaded (this browser has no share sheet).
async function shareFlow(context, base) {
  const game = await openGame(context, `${base}/?seed=1&stepped=1`);
  await game.page.evaluate(() => Module.pebblewickStep(1));
  await play(game, parseScript(`wait 0.5\ntap @playSprite\nwait 2.5\ntap @settingsItem\nwait 1.2\ntap @shareItem\nwait 0.5\n`));
  const gate = game.page.locator('#gate');
  check(await gate.evaluate((g) => g.classList.contains('open')), 'the share button did not open the parental gate');
  let downloaded = null;
  game.page.on('download', (d) => { downloaded = d; });
  await game.page.locator('#gate-hold').tap();
  await game.page.waitForTimeout(300);
  check(!downloaded && (await gate.evaluate((g) => g.classList.contains('open'))), 'a tap passed the parental gate');
  const box = await game.page.locator('#gate-hold').boundingBox();
  const wait = game.page.waitForEvent('download', { timeout: 15000 });
  await game.page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
  await game.page.mouse.down();
  await game.page.waitForTimeout(3300);
  await game.page.mouse.up();
  const d = await wait.catch(() => null);
  if (check(d, 'holding the gate for three seconds did not share or download the picture')) {
    const file = path.join(workDir, 'shared.png');
    await d.saveAs(file);
    const png = fs.readFileSync(file);
    check(png.length > 1000 && png.subarray(1, 4).toString() === 'PNG', `the shared file is not a picture (${png.length} bytes)`);
  }
  await game.page.evaluate(() => Module.pebblewickStep(2));
  check(game.events.some((e) => e.ev === 'log' && e.text === 'Sharing Done'), 'the game was not told the sharing is done');
  const ads = await game.page.evaluate(() => Module.pebblewickHost.adCalls);
  check(ads.includes('showMore') && game.lines.some((l) => l.startsWith('web host: no ads in the browser')),
    `promotion calls were not logged: ${ads}`);
  await game.page.waitForTimeout(1200);  // the download's link is gone a second later
  const shown = await game.page.evaluate(() => [...document.body.querySelectorAll('iframe, video, ins, object, embed')].length +
    [...document.body.children].filter((e) => !['canvas', 'gate', 'loading'].includes(e.id) && e.tagName !== 'SCRIPT').length);
  check(shown === 0, `the page shows ${shown} element(s) besides the game`);
  check(game.lines.some((l) => l.startsWith('web host: analytics, not sent: sendScreen')), 'analytics calls were not logged');
  check(game.errors.length === 0, `console errors in the share flow: ${game.errors.join(' | ')}`);
  await game.page.close();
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

main().catch((e) => {
  console.error('web test:', e);
  process.exit(1);
});
