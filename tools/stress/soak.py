#!/usr/bin/env python3
"""Soak: many random headless runs under the sanitizer build, over every map and vehicle.

Each run gets a random map, vehicle, seed, length and pedal script (gas, brake, coast and boosts
at random moments) and a fresh data folder. Reported: how the runs ended, crashes (a non-zero exit
or a signal), sanitizer reports (memory errors, undefined behaviour), leaks, and peak memory.
Exit status 1 when any run crashed, leaked or tripped a sanitizer.

  tools/stress/soak.py [--runs N] [--jobs J] [--binary build-dev/crestline] [--seed S]
"""
import argparse
import concurrent.futures
import csv
import json
import os
import random
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]


def play_scenes():
    """Build indices of the play scenes that have a file: maps (map index + 1) and the tutorial (16)."""
    scenes = sorted(int(m.group(1)) for p in (ROOT / "content/scenes").glob("map*.json")
                    if (m := re.fullmatch(r"map(\d+)\.json", p.name)))
    if (ROOT / "content/scenes/tutorial.json").exists():
        scenes.append(16)
    return scenes


def vehicle_count():
    with open(ROOT / "content/tables/tmpl_car.csv", newline="", encoding="utf-8") as f:
        return sum(1 for _ in csv.reader(f)) - 1


def pedal_script(rng, seconds):
    rows, t = [], 0.0
    while t < seconds:
        axis = rng.choice([1, 1, 1, 0, -1])
        boost = 1 if rng.random() < 0.1 else 0
        rows.append(f"{t:.2f},{axis},{boost}")
        t += rng.uniform(0.1, 3.0)
    return "time,axis,boost\n" + "\n".join(rows) + "\n"


SANITIZER = re.compile(r"ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:")


def one_run(args, index):
    rng = random.Random(args.seed * 100003 + index)
    scene = rng.choice(args.scenes)
    car = rng.randrange(args.vehicles)
    seconds = rng.uniform(5, args.max_seconds)
    work = Path(tempfile.mkdtemp(prefix=f"soak{index}-", dir=args.work))
    (work / "pedals.csv").write_text(pedal_script(rng, seconds))
    cmd = ["/usr/bin/time", "-f", "peak-rss-kib %M", str(args.binary), "--headless", "--scene", str(scene),
           "--car", str(car), "--seed", str(rng.randrange(1 << 31)), "--seconds", f"{seconds:.1f}",
           "--autopilot", f"script:{work / 'pedals.csv'}", "--data-dir", str(work / "data"),
           "--report", str(work / "report.json")]
    env = dict(os.environ, SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="dummy",
               ASAN_OPTIONS="detect_leaks=1:abort_on_error=0", UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1")
    try:
        p = subprocess.run(cmd, capture_output=True, text=True, env=env, timeout=args.timeout)
        rc, err = p.returncode, p.stderr
    except subprocess.TimeoutExpired as e:
        rc, err = "hang", (e.stderr or b"").decode(errors="replace") if isinstance(e.stderr, bytes) else (e.stderr or "")
    rss = re.search(r"peak-rss-kib (\d+)", err)
    reason = None
    if (work / "report.json").exists():
        try:
            reason = json.loads((work / "report.json").read_text()).get("reason")
        except ValueError:
            reason = "unreadable report"
    result = {
        "run": index, "scene": scene, "car": car, "seconds": round(seconds, 1), "rc": rc, "reason": reason,
        "rss_kib": int(rss.group(1)) if rss else 0,
        "leak": "LeakSanitizer" in err, "sanitizer": bool(SANITIZER.search(err)),
    }
    if rc != 0 or result["sanitizer"]:
        log = args.work / f"failed-run-{index}.log"
        log.write_text(" ".join(cmd) + "\n" + err)
        result["log"] = str(log)
    shutil.rmtree(work, ignore_errors=True)
    return result


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--runs", type=int, default=200)
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("--binary", type=Path, default=ROOT / "build-dev/crestline")
    ap.add_argument("--seed", type=int, default=random.randrange(1 << 30))
    ap.add_argument("--max-seconds", type=float, default=60)
    ap.add_argument("--timeout", type=float, default=600)
    args = ap.parse_args()
    if not args.binary.exists():
        sys.exit(f"soak: no {args.binary}; build the dev preset first (make test)")
    args.scenes, args.vehicles = play_scenes(), vehicle_count()
    args.work = Path(tempfile.mkdtemp(prefix="crestline-soak-"))
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        results = list(pool.map(lambda i: one_run(args, i), range(args.runs)))

    ends = {}
    for r in results:
        ends[r["reason"] or "none"] = ends.get(r["reason"] or "none", 0) + 1
    crashes = [r for r in results if r["rc"] != 0 and not r["leak"]]
    reports = [r for r in results if r["sanitizer"]]
    leaks = [r for r in results if r["leak"]]
    rss = [r["rss_kib"] / 1024 for r in results if r["rss_kib"]]
    print(f"soak: {len(results)} runs (seed {args.seed}) over scenes {args.scenes} and {args.vehicles} vehicles")
    print("  ends: " + ", ".join(f"{k} {v}" for k, v in sorted(ends.items())))
    print(f"  crashes: {len(crashes)}  sanitizer reports: {len(reports)}  leaks: {len(leaks)}")
    if rss:
        print(f"  peak RSS: max {max(rss):.0f} MiB, median {statistics.median(rss):.0f} MiB (sanitizer build)")
    for r in crashes + [r for r in reports if r not in crashes]:
        print(f"  FAILED run {r['run']}: scene {r['scene']} car {r['car']} exit {r['rc']}: {r.get('log', '')}")
    if not crashes and not reports and not leaks:
        shutil.rmtree(args.work, ignore_errors=True)
    return 1 if crashes or reports or leaks else 0


if __name__ == "__main__":
    sys.exit(main())
