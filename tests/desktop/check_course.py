#!/usr/bin/env python3
"""The whole course end to end: runs `pebblewick --headless` on the course script and checks
its events: the screens in order, the host calls each screen makes, all twelve completion flags
at 1 before the drawing screen, and "Image_Save1.png" written by the plaster scene and shown as
the drawing's background. From its frame times: no frame after the first uploads more than
1 MiB of pixels, and the pictures never hold more than 20 MiB of texture memory.

usage: check_course.py PEBBLEWICK COURSE_SCRIPT WORK_DIR
"""
import json
import os
import shutil
import subprocess
import sys

SCREENS = ["SplashActivity", "HelloWorld", "LevelScreen", "Playarea1", "Playarea2", "Design"]
FLAGS = ["var_CB_injection", "var_CB_spray", "var_CB_drayer", "var_CB_germspinch", "var_CB_pusremover",
         "var_CB_cutton", "var_CB_ice", "var_CB_cream", "var_CB_fingerspray", "var_CB_bandage",
         "var_CB_plaster", "var_CB_xray"]
# What each screen's build asks of the host, in the order made (the splash's is made at launch).
HOST_CALLS = {
    "SplashActivity": ["setTrackerWithTrackingId", "hideMore"],
    "HelloWorld": ["mainScreenTrue", "showMore", "sendScreen:Pebblewick_HelloWorld"],
    "LevelScreen": ["mainScreenFalse", "showMore", "showInterstitialAd", "sendScreen:Pebblewick_LevelScreen"],
    "Playarea1": ["hideMore", "mainScreenFalse", "sendScreen:Pebblewick_Playarea1"],
    "Playarea2": ["mainScreenFalse", "sendScreen:Pebblewick_Playarea2"],
    "Design": ["mainScreenFalse", "showInterstitialAd", "sendScreen:Pebblewick_Design"],
}

failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
    return ok


def host_name(e):
    return e["method"] + (":" + e["args"][0] if e["method"] == "sendScreen" and e["args"] else "")


def is_subsequence(wanted, seen):
    it = iter(seen)
    return all(any(w == s for s in it) for w in wanted)


def main():
    exe, script, work = (os.path.abspath(a) for a in sys.argv[1:4])
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    env = dict(os.environ, SDL_AUDIODRIVER="dummy")
    run = subprocess.run([exe, "--headless", "--seed", "1", "--writable", os.path.join(work, "writable"),
                          "--frame-times", os.path.join(work, "frames.tsv"), "--script", script], cwd=work, env=env, capture_output=True, text=True, timeout=540)
    with open(os.path.join(work, "events.jsonl"), "w") as f:
        f.write(run.stdout)
    check(run.returncode == 0, "pebblewick exited with %d: %s" % (run.returncode, run.stderr.strip()[-400:]))
    events = []
    for n, line in enumerate(run.stdout.splitlines(), 1):
        try:
            e = json.loads(line)
        except ValueError:
            check(False, "event line %d is not JSON: %r" % (n, line[:120]))
            continue
        check("t" in e and "ev" in e, "event line %d lacks t or ev" % n)
        events.append(e)

    # Screens in order, each once.
    scenes = [(i, e["name"]) for i, e in enumerate(events) if e["ev"] == "scene"]
    check([s for _, s in scenes] == SCREENS, "screens were %s, wanted %s" % ([s for _, s in scenes], SCREENS))

    # Host calls of each screen, between the screen before it and its own scene event.
    bounds = [-1] + [i for i, _ in scenes]
    for k, (at, name) in enumerate(scenes):
        if name not in HOST_CALLS:
            continue
        calls = [host_name(e) for e in events[bounds[k] + 1:at + 1] if e["ev"] == "host"]
        check(is_subsequence(HOST_CALLS[name], calls),
              "host calls before %s were %s, wanted %s in order" % (name, calls, HOST_CALLS[name]))
    screens_sent = [e["args"][0] for e in events if e["ev"] == "host" and e["method"] == "sendScreen"]
    check(screens_sent == ["Pebblewick_" + s for s in SCREENS[1:]], "screen names sent: %s" % screens_sent)
    check(all(e["found"] for e in events if e["ev"] == "host"), "a host call was skipped")

    design_at = next((i for i, s in scenes if s == "Design"), len(events))
    # All twelve flags at 1 in the last state before the drawing screen.
    states = [e for e in events[:design_at] if e["ev"] == "state"]
    if check(states, "no state event before the drawing screen"):
        last = states[-1]
        check(last["scene"] == "Playarea2", "the last state before the drawing screen shows %s" % last["scene"])
        missing = [f for f in FLAGS if last["globals"].get(f) != 1]
        check(not missing, "completion flags not at 1 before the drawing screen: %s" % missing)

    # The plaster scene's picture, written before the drawing screen and shown as its background.
    writes = [i for i, e in enumerate(events) if e["ev"] == "file" and e["name"] == "Image_Save1.png" and e["ok"]]
    check(writes and writes[0] < design_at, "Image_Save1.png was not written before the drawing screen")
    check(os.path.isfile(os.path.join(work, "writable", "Image_Save1.png")), "Image_Save1.png is not in the writable dir")
    backgrounds = [e for e in events[design_at:] if e["ev"] == "node" and e["name"] == "backgroundSprite"]
    check(backgrounds and backgrounds[0]["found"] and backgrounds[0]["texture"].endswith("Image_Save1.png"),
          "the drawing's background is not Image_Save1.png: %s" % (backgrounds[:1],))

    # Per frame: ms, script line, resident MiB, texture MiB, bytes uploaded, then four counts of
    # what it drew and two of its draw calls (read from the right: the line may hold tabs).
    frames = []
    with open(os.path.join(work, "frames.tsv")) as f:
        for line in f:
            cols = line.rstrip("\n").split("\t")
            frames.append((float(cols[-8]), int(cols[-7]), "\t".join(cols[1:-9])))
    if check(len(frames) > 1, "no frame times written"):
        up = max(range(1, len(frames)), key=lambda i: frames[i][1])
        check(frames[up][1] <= 1 << 20, "frame %d (line %s) uploaded %d bytes, over 1 MiB" % (up, frames[up][2], frames[up][1]))
        tex = max(range(len(frames)), key=lambda i: frames[i][0])
        check(frames[tex][0] <= 20.0, "frame %d (line %s) held %.2f MiB of textures, over 20 MiB" % (tex, frames[tex][2], frames[tex][0]))

    if failures:
        print("course: %d check(s) failed (events in %s):" % (len(failures), os.path.join(work, "events.jsonl")))
        for f in failures:
            print("  - " + f)
        return 1
    print("course: %d events, screens %s, all checks passed" % (len(events), " > ".join(SCREENS)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
