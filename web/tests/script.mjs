// The desktop runner's script language, read in the browser test: the commands the course
// uses, with the runner's frame arithmetic (1/60 s frames; a touch is delivered at the next
// frame), so a stepped page plays the same frames as the native headless runner.
export const STEP = 1 / 60;

function point(words, i) {
  const w = words[i];
  if (w === undefined) throw new Error('missing point');
  if (w.startsWith('@')) return [{ node: w.slice(1) }, i + 1];
  const x = Number(w), y = Number(words[i + 1]);
  if (!Number.isFinite(x) || !Number.isFinite(y)) throw new Error(`bad point '${w} ${words[i + 1]}'`);
  return [{ x, y }, i + 2];
}

// [{kind, line, source, points, seconds, count, id, d1, d2, name}]
export function parseScript(text) {
  const out = [];
  text.split('\n').forEach((raw, n) => {
    const body = raw.replace(/#.*/, '').trim();
    if (!body) return;
    const words = body.split(/\s+/);
    const c = { kind: words[0], line: n + 1, source: body, points: [] };
    let i = 1, p;
    switch (c.kind) {
      case 'wait': c.seconds = Number(words[1]); break;
      case 'frames': c.count = parseInt(words[1], 10); break;
      case 'down': case 'move': case 'up':
        [p, i] = point(words, 1); c.points.push(p);
        c.id = words[i] !== undefined ? parseInt(words[i], 10) : 0;
        break;
      case 'tap': [p] = point(words, 1); c.points.push(p); break;
      case 'drag':
        [p, i] = point(words, 1); c.points.push(p);
        [p, i] = point(words, i); c.points.push(p);
        c.count = words[i] !== undefined ? parseInt(words[i], 10) : 20;
        c.seconds = words[i + 1] !== undefined ? Number(words[i + 1]) : 0.3;
        break;
      case 'pinch':
        [p, i] = point(words, 1); c.points.push(p);
        c.d1 = Number(words[i]); c.d2 = Number(words[i + 1]);
        c.count = words[i + 2] !== undefined ? parseInt(words[i + 2], 10) : 20;
        break;
      case 'dump': case 'back': break;
      case 'node': case 'shot': c.name = words.slice(1).join(' '); break;
      default: throw new Error(`${n + 1}: the browser test does not play '${c.kind}'`);
    }
    out.push(c);
  });
  return out;
}

export const waitFrames = (seconds) => Math.ceil(seconds / STEP - 1e-4);
