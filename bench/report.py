#!/usr/bin/env python3
"""Writes bench/results/latest.md from the rows of bench_game runs (LABEL=rows.tsv ...) and
bench_render's JSON (--render FILE). Every figure stands beside its baseline and the ratio."""
import json
import sys


def rows(path):
    out = []
    with open(path) as f:
        for line in f:
            cells = line.rstrip("\n").split("\t")
            if len(cells) >= 6:
                out.append(cells)
    return out


def fmt(v):
    v = float(v)
    return f"{v:.3f}" if abs(v) < 10 else f"{v:.1f}"


def main(argv):
    out_path, render_json, runs = argv[0], None, []
    i = 1
    while i < len(argv):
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
    for label, rs in runs:
        md += [f"## {label}", "", "| figure | value | baseline | baseline value | ratio | target |", "|---|---|---|---|---|---|"]
        for fig, val, unit, base, bval, target in rs:
            ratio = f"{float(bval) / float(val):.2f}x" if base and float(val) > 0 else ""
            bcell = f"{fmt(bval)} {unit}" if base else ""
            md.append(f"| {fig} | {fmt(val)} {unit} | {base} | {bcell} | {ratio} | {target} |")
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
