#!/usr/bin/env python3
"""Writes bench/results/latest.md from the rows of bench_game runs (LABEL=rows.tsv ...) and
bench_render's JSON (--render FILE). Every figure stands beside its baseline and the ratio."""
import json
import re
import sys


def rows(path):
    out = []
    with open(path) as f:
        for line in f:
            cells = line.rstrip("\n").split("\t")
            if len(cells) >= 6:
                out.append(cells)
    return out


# Targets of rows that bench_game writes without one (their figure ends with the key).
IMPLIED_TARGETS = {
    "whole frame, GL done (vs SDL_Renderer)": ">= 1.2x faster",
    "submission, time in the renderer (vs SDL_Renderer)": "<= 1.5x the baseline",
}
NUMBER = re.compile(r"^(<=|<|>=|>)\s*([0-9.]+)\s*(x)?")


def met(target, section, value, baseline):
    """'met', 'not met', or '' when the target is not one to check by number."""
    if not target:
        return ""
    parts = [p.strip() for p in target.split(",")]
    # "< 8.3 ms (all threads), < 16.7 ms (2)": the part for this section's thread count.
    if any("(2)" in p for p in parts):
        parts = [p for p in parts if ("(2)" in p) == ("LP_NUM_THREADS=2" in section)]
    results = []
    for p in parts:
        if p == "0":
            results.append(value == 0)
            continue
        m = NUMBER.match(p)
        if not m:
            continue
        op, n, times = m.group(1), float(m.group(2)), m.group(3)
        if times and not baseline:  # "<= 3x": a ratio of the figure's own, no baseline
            results.append({"<": value < n, "<=": value <= n, ">": value > n, ">=": value >= n}[op])
            continue
        if times:  # a factor against the baseline
            if value <= 0:
                continue
            if "the baseline" in p:  # "<= 1.5x the baseline": value within n times the baseline
                results.append(value <= n * baseline)
            else:  # ">= 4x less", ">= 1.2x faster": baseline / value
                results.append(baseline / value >= n)
            continue
        results.append({"<": value < n, "<=": value <= n, ">": value > n, ">=": value >= n}[op])
    if not results:
        return ""
    return "met" if all(results) else "**not met**"


def fmt(v):
    v = float(v)
    return f"{v:.3f}" if abs(v) < 10 else f"{v:.1f}"


def main(argv):
    out_path, render_json, runs, notes = argv[0], None, [], []
    i = 1
    while i < len(argv):
        if argv[i] == "--note":
            notes.append(argv[i + 1])
            i += 2
            continue
        if argv[i] == "--render":
            render_json = argv[i + 1]
            i += 2
            continue
        label, path = argv[i].rsplit("=", 1)
        runs.append((label, rows(path)))
        i += 1
    md = ["# Benchmark results (latest run of `make bench`)", "",
          "Medians of repeated runs on the headless context (Mesa llvmpipe, no GPU), on a shared "
          "machine: compare each figure with its baseline from the same run. Ratio = baseline / figure.", ""]
    md += [f"{n}" for n in notes] + ([""] if notes else [])
    for label, rs in runs:
        md += [f"## {label}", "", "| figure | value | baseline | baseline value | ratio | target | |",
               "|---|---|---|---|---|---|---|"]
        for fig, val, unit, base, bval, target in rs:
            if not target:
                target = next((t for k, t in IMPLIED_TARGETS.items() if fig.endswith(k)), "")
            ratio = f"{float(bval) / float(val):.2f}x" if base and float(val) > 0 else ""
            bcell = f"{fmt(bval)} {unit}" if base else ""
            verdict = met(target, label, float(val), float(bval) if base else 0)
            md.append(f"| {fig} | {fmt(val)} {unit} | {base} | {bcell} | {ratio} | {target} | {verdict} |")
        md.append("")
    if render_json:
        with open(render_json) as f:
            data = json.load(f)
        md += ["## Renderer micro-benchmarks (bench_render, Google Benchmark)", "", "| benchmark | real time | CPU time |", "|---|---|---|"]
        for b in data.get("benchmarks", []):
            md.append(f"| {b['name']} | {b['real_time']:.3f} {b['time_unit']} | {b['cpu_time']:.3f} {b['time_unit']} |")
        md.append("")
    md += ["![frame times per screen](frames.png)", ""]
    with open(out_path, "w") as f:
        f.write("\n".join(md))


if __name__ == "__main__":
    main(sys.argv[1:])
