// Plays the runner's script on a stepped page with real touch events (Chrome's DevTools
// protocol), delivering each touch before the next frame and stepping the frames as the native
// runner does. Points are the game's own: a node's centre or a design point, turned into page
// pixels by the page's program. game = {page, cdp}; onWait(i, command) runs after each wait.
import { waitFrames, STEP } from './script.mjs';

export async function play(game, commands, onWait) {
  const { page, cdp } = game;
  const step = (n) => page.evaluate((k) => Module.pebblewickStep(k), n);
  const active = new Map();  // touch id -> page point
  const send = async (type) => {
    const touchPoints = [...active].map(([id, p]) => ({ id, x: p.x, y: p.y }));
    await cdp.send('Input.dispatchTouchEvent', { type, touchPoints: type === 'touchEnd' ? [] : touchPoints });
  };
  const where = async (c, p) => {
    const r = p.node !== undefined
      ? JSON.parse(await page.evaluate((n) => Module.ccall('pebblewickWebNodeOnPage', 'string', ['string'], [n]), p.node))
      : JSON.parse(await page.evaluate(([x, y]) => Module.ccall('pebblewickWebDesignOnPage', 'string',
        ['number', 'number'], [x, y]), [p.x, p.y]));
    if (r.found === false) throw new Error(`${c.line}: no node named '${p.node}' in '${c.source}'`);
    return r;
  };
  const designAt = (a, b, f) => ({ x: a.x + (b.x - a.x) * f, y: a.y + (b.y - a.y) * f });
  const touch = async (phase, id, p) => {
    if (phase === 'up') {
      active.delete(id);
      await send(active.size ? 'touchMove' : 'touchEnd');
      return;
    }
    active.set(id, p);
    await send(phase === 'down' ? 'touchStart' : 'touchMove');
  };
  for (let i = 0; i < commands.length; ++i) {
    const c = commands[i];
    const at = [];
    for (const p of c.points) at.push(await where(c, p));
    switch (c.kind) {
      case 'wait': await step(waitFrames(c.seconds)); if (onWait) await onWait(i, c); break;
      case 'frames': await step(c.count); break;
      case 'down': case 'move': case 'up': await touch(c.kind, c.id, at[0]); await step(1); break;
      case 'tap':
        await touch('down', 0, at[0]); await step(1);
        await touch('up', 0, at[0]); await step(1);
        break;
      case 'drag': {
        // Page points along the line of design points, as the runner moves in design units.
        const a = c.points[0].node === undefined ? c.points[0] : null;
        const b = c.points[1].node === undefined ? c.points[1] : null;
        await touch('down', 0, at[0]); await step(1);
        const perStep = Math.max(1, Math.round(c.seconds / STEP / c.count));
        for (let k = 1; k <= c.count; ++k) {
          const p = a && b ? await where(c, designAt(a, b, k / c.count))
            : { x: at[0].x + (at[1].x - at[0].x) * k / c.count, y: at[0].y + (at[1].y - at[0].y) * k / c.count };
          await touch('move', 0, p); await step(perStep);
        }
        await touch('up', 0, at[1]); await step(1);
        break;
      }
      case 'pinch': {
        const centre = at[0];
        const scale = JSON.parse(await page.evaluate(() => Module.ccall('pebblewickWebDesignOnPage', 'string',
          ['number', 'number'], [100, 0]))).x - JSON.parse(await page.evaluate(() =>
          Module.ccall('pebblewickWebDesignOnPage', 'string', ['number', 'number'], [0, 0]))).x;
        const place = (gap, f) => ({ x: centre.x + (f ? 0.5 : -0.5) * gap * scale / 100, y: centre.y });
        active.set(0, place(c.d1, 0));
        active.set(1, place(c.d1, 1));
        await send('touchStart'); await step(1);
        for (let k = 1; k <= c.count; ++k) {
          const gap = c.d1 + (c.d2 - c.d1) * k / c.count;
          active.set(0, place(gap, 0));
          active.set(1, place(gap, 1));
          await send('touchMove'); await step(1);
        }
        active.clear();
        await send('touchEnd'); await step(1);
        break;
      }
      case 'back': await page.keyboard.press('Escape'); await step(1); break;
      case 'dump': await page.evaluate(() => Module._pebblewickWebDump()); break;
      case 'node': await page.evaluate((n) => Module.ccall('pebblewickWebNode', null, ['string'], [n]), c.name); break;
      default: throw new Error(`${c.line}: cannot play '${c.kind}'`);
    }
  }
}

