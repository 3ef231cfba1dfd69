#!/usr/bin/env python3
"""Prints the figures of bench/run.sh's runs as one table: the empty window beside each scene,
each figure as the range over the runs (min-max), with its aim and whether every run meets it.

Usage: bench_table.py WORK_DIR (the folder of the runs' --bench JSON files)."""
import glob
import json
import os
import sys


def load(pattern):
    runs = []
    for path in sorted(glob.glob(pattern)):
        try:
            with open(path) as f:
                runs.append(json.load(f))
        except (OSError, ValueError) as e:
            print(f"bench: cannot read {path}: {e}", file=sys.stderr)
    return runs


def values(runs, key, minus=None):
    out = []
    for i, r in enumerate(runs):
        if key not in r:
            continue
        v = r[key]
        if minus is not None:
            if i >= len(minus) or key not in minus[i]:
                continue
            v -= minus[i][key]
        out.append(v)
    return out


def span(vs, scale=1.0, digits=1):
    if not vs:
        return "n/a"
    lo, hi = min(vs) * scale, max(vs) * scale
    if round(lo, digits) == round(hi, digits):
        return f"{lo:.{digits}f}"
    return f"{lo:.{digits}f}-{hi:.{digits}f}"


def main():
    work = sys.argv[1]
    tags = [t for t in ("map1", "menu") if glob.glob(os.path.join(work, f"{t}-*.json"))]
    if not tags:
        print("bench: no runs to report")
        return
    names = {"map1": "map 1, gas held", "menu": "menu (lobby)"}
    empty = {t: load(os.path.join(work, f"empty-{t}-*.json")) for t in tags}
    all_empty = [r for t in tags for r in empty[t]]
    mode = {t: {m: load(os.path.join(work, f"{t}-{m}-*.json"))
                for m in ("window", "first", "software", "offscreen")}
            for t in tags}

    # (label, source mode, key, scale, digits, aim test, aim text, minus the empty window's)
    rows = [
        ("CPU per displayed frame, all threads (ms)", "window", "frame_cpu_ms_mean", 1, 1,
         lambda v: v <= 21, "<= 21", False),
        ("main thread CPU per frame (ms)", "window", "main_thread_cpu_ms_mean", 1, 2,
         lambda v: v <= 1.0, "<= 1.0", False),
        ("frames shown within 17.5 ms of the last (%)", "window", "on_time_fraction", 100, 1,
         lambda v: v >= 0.99, ">= 99", False),
        ("frames per second", "window", "fps", 1, 1, None, "", False),
        ("first frame on screen (ms from process start)", "window", "first_frame_ms_since_start", 1, 0,
         lambda v: v <= 100, "<= 100", False),
        ("  first start (no rasterised pictures kept yet)", "first", "first_frame_ms_since_start", 1, 0,
         None, "", False),
        ("peak memory in a window (MiB)", "window", "peak_rss_mib", 1, 1, None, "", False),
        ("  above the empty window's (MiB)", "window", "peak_rss_mib", 1, 1,
         lambda v: v <= 25, "<= 25", True),
        ("software renderer: CPU per frame, all threads", "software", "frame_cpu_ms_mean", 1, 1, None, "", False),
        ("software renderer: main thread CPU per frame", "software", "main_thread_cpu_ms_mean", 1, 2, None, "", False),
        ("software renderer: frames shown on time (%)", "software", "on_time_fraction", 100, 1, None, "", False),
        ("offscreen: CPU per frame (ms)", "offscreen", "frame_cpu_ms_mean", 1, 2, None, "", False),
        ("offscreen: first frame (ms from process start)", "offscreen", "first_frame_ms_since_start", 1, 0,
         None, "", False),
        ("offscreen: peak memory (MiB)", "offscreen", "peak_rss_mib", 1, 1, None, "", False),
    ]
    head = f"{'figure (range over the runs)':<48} {'empty window':>13}"
    for t in tags:
        head += f" {names[t]:>16}"
    head += f" {'aim':>7}  met"
    print(head)
    for label, m, key, scale, digits, test, aim, minus in rows:
        line = f"{label:<48} "
        line += f"{span(values(all_empty, key), scale, digits) if m == 'window' and not minus else '':>13}"
        met = []
        for t in tags:
            vs = values(mode[t][m], key, empty[t] if minus else None)
            line += f" {span(vs, scale, digits):>16}"
            if test and vs:
                met.append(all(test(v) for v in vs))
        line += f" {aim:>7}  {('yes' if all(met) else 'NO') if met else ''}"
        print(line)
    renderers = sorted({r.get("renderer", "?") for r in all_empty})
    print(f"(empty window renderer: {', '.join(renderers)}; window runs at 1280x720 under Xvfb;"
          f" CPU per frame counts every thread of the process from one shown frame to the next)")


if __name__ == "__main__":
    main()
