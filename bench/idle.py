#!/usr/bin/env python3
"""Process CPU per wall second and frames drawn per second of the game in a window on Xvfb,
each screen at rest (reached by the start of the course script), for the paced loop and for the
old loop that draws every frame as fast as it can (--uncapped). Writes rows for bench/report.py.

usage: idle.py PEBBLEWICK COURSE OUT.tsv [SECONDS] [SCREEN ...]   (every screen when none is named)"""
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

# Screen, and the number of course lines that lead to it at rest (see desktop/scripts/course.txt).
SCREENS = [("splash", 7, "wait 2"), ("title", 9, "wait 1"), ("patient selection", 12, "wait 2"),
           ("treatment", 16, ""), ("plaster", 1072, ""), ("drawing", 1092, "")]
STILL_CORES = 0.05
MAX_FPS = 60
# The paced loop and the old one take turns, this many times each, and each figure is the mean of
# its turns: on a shared machine one run alone can land in a slow spell.
ROUNDS = 2


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    tick = os.sysconf("SC_CLK_TCK")
    return (int(fields[11]) + int(fields[12])) / tick  # utime, stime


def start_xvfb():
    for n in range(140, 200):
        if os.path.exists(f"/tmp/.X11-unix/X{n}") or os.path.exists(f"/tmp/.X{n}-lock"):
            continue
        p = subprocess.Popen(["Xvfb", f":{n}", "-screen", "0", "1024x1400x24", "-nolisten", "tcp"],
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for _ in range(50):
            if os.path.exists(f"/tmp/.X11-unix/X{n}"):
                return p, f":{n}"
            if p.poll() is not None:
                break
            time.sleep(0.1)
        p.kill()
    raise SystemExit("idle.py: no Xvfb display could be started")


def measure(exe, script, display, seconds, uncapped, workdir):
    env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy", PW_LOG_QUIET="1")
    args = [exe, "--size", "768x1024", "--mute", "--seed", "1", "--writable", workdir, "--script", script, "--stay"]
    if uncapped:
        args.append("--uncapped")
    p = subprocess.Popen(args, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    try:
        for line in p.stderr:  # the script plays in fixed steps first
            if "playing on in the window" in line:
                break
        else:
            return None
        time.sleep(1.0)  # settle: the first frames after the script
        c0, t0 = cpu_seconds(p.pid), time.monotonic()
        time.sleep(seconds)
        c1, t1 = cpu_seconds(p.pid), time.monotonic()
        p.send_signal(signal.SIGTERM)
        rest = p.stderr.read()
        p.wait(timeout=20)
    finally:
        if p.poll() is None:
            p.kill()
    m = re.search(r"played on ([\d.]+) s, (\d+) frames, (\d+) drawn", rest)
    # Intervals between drawn frames per second: a still screen's one forced frame counts 0.
    fps = max(0, int(m.group(3)) - 1) / float(m.group(1)) if m else 0.0
    return (c1 - c0) / (t1 - t0), fps


def main(argv):
    exe, course, out = argv[0], argv[1], argv[2]
    seconds = float(argv[3]) if len(argv) > 3 else 5.0
    only = set(argv[4:])
    unknown = only - {name for name, _, _ in SCREENS}
    if unknown:
        raise SystemExit(f"idle.py: no screen named {', '.join(sorted(unknown))}")
    if not shutil.which("Xvfb"):
        raise SystemExit("idle.py: Xvfb is not installed")
    lines = open(course).read().splitlines()
    xvfb, display = start_xvfb()
    tmp = tempfile.mkdtemp(prefix="pw-idle-")
    rows = []
    try:
        for name, n, extra in SCREENS:
            if only and name not in only:
                continue
            script = os.path.join(tmp, name.replace(" ", "-") + ".txt")
            with open(script, "w") as f:
                f.write("\n".join(lines[:n] + [extra]) + "\n")
            turns = [(measure(exe, script, display, seconds, False, os.path.join(tmp, "w")),
                      measure(exe, script, display, seconds, True, os.path.join(tmp, "w"))) for _ in range(ROUNDS)]
            if not all(paced and old for paced, old in turns):
                print(f"idle.py: {name}: the script did not reach the screen", file=sys.stderr)
                continue
            mean = lambda xs: sum(xs) / len(xs)
            cpu, fps = mean([p[0] for p, _ in turns]), mean([p[1] for p, _ in turns])
            old_cpu, old_fps = mean([o[0] for _, o in turns]), mean([o[1] for _, o in turns])
            moving = fps >= 1.0
            budget = old_cpu * MAX_FPS / old_fps if old_fps > 0 else 0
            target = f"<= {budget:.2f} cores (60 fps of the old loop)" if moving else f"<= {STILL_CORES} cores"
            kind = "moving" if moving else "still"
            rows.append((f"Window at rest, {name} ({kind}): process CPU per wall second", cpu, "cores",
                         "old loop: every frame drawn, unpaced", old_cpu, target))
            rows.append((f"Window at rest, {name}: frames drawn per second", fps, "fps",
                         "old loop: every frame drawn, unpaced", old_fps, "<= 60 fps"))
            print(f"{name:20s} paced {cpu:.3f} cores {fps:5.1f} fps | old {old_cpu:.3f} cores {old_fps:5.1f} fps",
                  file=sys.stderr)
    finally:
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(tmp, ignore_errors=True)
    with open(out, "w") as f:
        for r in rows:
            f.write(f"{r[0]}\t{r[1]:.4f}\t{r[2]}\t{r[3]}\t{r[4]:.4f}\t{r[5]}\n")


if __name__ == "__main__":
    main(sys.argv[1:])
