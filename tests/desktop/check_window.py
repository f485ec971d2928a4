#!/usr/bin/env python3
"""The game in a real window on a private Xvfb: a display that cannot be reached is a clear
message and exit 3 (never a window-less game), the window opens and quits cleanly many times
over, a window destroyed by another client (`xdotool windowclose`) ends the game with exit 0,
no X error and its settings saved (or, destroyed before the game began, says so), and F12 saves a screenshot of the picture alone, in the design's 3:4, however
the window is shaped.

usage: check_window.py PEBBLEWICK WORK_DIR      (exit 77 = skipped: no Xvfb or xdotool)
"""
import os
import shutil
import struct
import subprocess
import sys
import time

ROUNDS = 6


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    return struct.unpack(">II", head[16:24])


def start_xvfb():
    r, w = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(w), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                            pass_fds=[w], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(w)
    number = b""
    while not number.endswith(b"\n"):
        c = os.read(r, 1)
        if not c:
            break
        number += c
    os.close(r)
    return xvfb, ":" + number.decode().strip()


def window_of(env, timeout=20):
    end = time.time() + timeout
    while time.time() < end:
        out = subprocess.run(["xdotool", "search", "--name", "^Pebblewick$"], env=env, capture_output=True, text=True)
        ids = out.stdout.split()
        if ids:
            return ids[0]
        time.sleep(0.1)
    return None


def ended(proc, timeout=20):
    try:
        return proc.wait(timeout=timeout)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()
        return None


def main():
    exe, work = sys.argv[1:3]
    if not shutil.which("Xvfb") or not shutil.which("xdotool"):
        print("window: Xvfb or xdotool missing; skipped")
        return 77
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    failures = []
    base = dict(os.environ, SDL_AUDIODRIVER="dummy")
    base.pop("WAYLAND_DISPLAY", None)
    base.pop("SDL_VIDEODRIVER", None)

    # A display nobody serves.
    env = dict(base, DISPLAY=":4093")
    try:
        run = subprocess.run([exe, "--mute", "--writable", os.path.join(work, "w0")], env=env, capture_output=True,
                             text=True, timeout=30)
        if run.returncode != 3 or "cannot open the display" not in run.stderr:
            failures.append("unusable display: status %d, stderr %r" % (run.returncode, run.stderr[-300:]))
    except subprocess.TimeoutExpired:
        failures.append("unusable display: the game played on for 30 s without a window")

    xvfb, display = start_xvfb()
    try:
        env = dict(base, DISPLAY=display)
        for i in range(ROUNDS):
            writable = os.path.join(work, "w%d" % (i + 1))
            last = i == ROUNDS - 1
            args = [exe, "--mute", "--writable", writable] + (["--size", "1000x600"] if last else [])
            p = subprocess.Popen(args, env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
            win = window_of(env)
            if win is None:
                failures.append("round %d: no window" % i)
            elif last:
                # A wide window: the screenshot is the letterboxed picture, not the window.
                time.sleep(1)
                subprocess.run(["xdotool", "key", "--window", win, "F12"], env=env)
                shot = os.path.join(writable, "screenshot-1.png")
                end = time.time() + 20
                while time.time() < end and not os.path.exists(shot):
                    time.sleep(0.1)
                if not os.path.exists(shot):
                    failures.append("F12 saved no screenshot")
                else:
                    w, h = png_size(shot)
                    if h != 600 or abs(w - 450) > 1:
                        failures.append("a 1000x600 window shot %dx%d, wanted 450x600" % (w, h))
            if win is not None and i % 2 == 0:
                time.sleep(0.2 * i)
                subprocess.run(["xdotool", "windowclose", win], env=env)
                how = "windowclose"
            else:
                time.sleep(0.5)
                p.terminate()
                how = "SIGTERM"
            status = ended(p)
            err = p.stderr.read()
            if status != 0 or "X Error" in err or "X error" in err:
                failures.append("round %d (%s): status %s, stderr %r" % (i, how, status, err[-300:]))
            settings = os.path.join(writable, "settings.txt")
            if not os.path.exists(settings) and "closed while it opened" not in err:
                failures.append("round %d: no settings file" % i)
    finally:
        xvfb.terminate()
        xvfb.wait()
    for f in failures:
        print("window:", f)
    print("window: %d rounds on %s, %d failures" % (ROUNDS, display, len(failures)))
    if not failures:
        shutil.rmtree(work, ignore_errors=True)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
