#!/usr/bin/env python3
"""The whole course with every picture of the pack damaged: copies the pack, cuts each picture
to half its length, plays the course script headless and checks that the game still goes from
the splash through the treatment (band-aid picker included), the plaster scene and on to the
drawing screen, naming the damaged pictures in its log (the in-process FaultsTest checks each
picture asked for has its line).

usage: damaged_course.py PEBBLEWICK ASSETS COURSE_SCRIPT WORK_DIR
"""
import json
import os
import shutil
import subprocess
import sys

SCREENS = ["SplashActivity", "HelloWorld", "LevelScreen", "Playarea1", "Playarea2", "Design"]


def main():
    exe, assets, course, work = sys.argv[1:5]
    shutil.rmtree(work, ignore_errors=True)
    pack = os.path.join(work, "pack")
    shutil.copytree(assets, pack)
    damaged = set()
    for name in os.listdir(pack):
        if name.endswith(".png"):
            path = os.path.join(pack, name)
            os.truncate(path, os.path.getsize(path) // 2)
            damaged.add(name)
    env = dict(os.environ, SDL_AUDIODRIVER="dummy")
    run = subprocess.run([exe, "--headless", "--seed", "1", "--assets", pack, "--writable", os.path.join(work, "data"),
                          "--script", course], capture_output=True, text=True, env=env, timeout=900)
    events = [json.loads(line) for line in run.stdout.splitlines() if line.startswith("{")]
    failures = []
    if run.returncode != 0:
        failures.append("the course stopped (%d): %s" % (run.returncode, run.stderr.strip()[-400:]))
    scenes = [e["name"] for e in events if e["ev"] == "scene"]
    if scenes[:len(SCREENS)] != SCREENS:
        failures.append("screens %s, wanted %s" % (scenes, SCREENS))
    picker = [e for e in events if e["ev"] == "state" and e["globals"].get("var_CB_bandage") == 1]
    if not picker:
        failures.append("the band-aid was never put on (no picker)")
    logged = set()
    for e in events:
        if e["ev"] == "log" and e["text"].startswith("cannot load picture "):
            logged.add(e["text"][len("cannot load picture "):].split(":")[0])
    if len(logged) < 50:
        failures.append("only %d damaged pictures were reported" % len(logged))
    for name in sorted(logged - damaged - {"Image_Save1.png"}):
        failures.append("reported as damaged but not damaged: " + name)
    for f in failures:
        print("damaged course:", f)
    print("damaged course: %d damaged pictures reported, screens %s" % (len(logged), " ".join(scenes)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
