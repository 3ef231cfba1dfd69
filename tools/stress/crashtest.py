#!/usr/bin/env python3
"""Crash test: kill -9 runs that end in a save, at random moments and at each step of the save.

Every worker keeps one data folder and plays short headless runs into it, one after another, so
the profile grows. Half of the runs are killed at a random moment; the other half under strace,
which sends SIGKILL on the K-th system call that touches the profile or its backup (K swept
over every step of the saves: clearing and creating the temporary, writing, flushing, renaming).
After every kill the folder is checked the way the next launch reads it:
  unreadable   Data.json is there but is not a sound profile (not JSON, not an object, or none of
               the profile's fields), and no sound backup could replace it;
  rollback     a lifetime total (distance, distance of each car, coins, best distances) is lower
               than before the run;
  half-record  the run's distance reached today's statistics but not the lifetime distance, or
               the other way round.
Exit status 1 when any of the three is above zero.

  tools/stress/crashtest.py [--kills N] [--jobs J] [--binary build/crestline] [--seed S]
"""
import argparse
import concurrent.futures
import json
import os
import random
import shutil
import subprocess
import sys
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
PROFILE_FILES = ["Data.json", "Data.json.tmp", "Data.json.bak", "Data.json.bak.tmp"]
SAVE_STEPS = 64  # system calls touching the data folder and the profile files that K is swept over


def read_profile(path):
    """The profile at path as a dict, or None when it is not a sound profile."""
    try:
        text = path.read_bytes().decode("utf-8-sig")
        doc = json.loads(text)
    except (OSError, ValueError):
        return None
    if not isinstance(doc, dict) or not any(k in doc for k in ("goldcoin", "diamond", "cars", "achieveData")):
        return None
    return doc


def totals(doc):
    a = doc.get("achieveData", {}) if doc else {}
    d = doc.get("dailydata", {}) if doc else {}
    return {
        "distance": a.get("distance", 0),
        "car_dis": list(a.get("car_dis", [])),
        "gaofen": list(doc.get("gaofen", [])) if doc else [],
        "goldcoin": doc.get("goldcoin", 0) if doc else 0,
        "daily_distance": d.get("distance", 0),
        "day": doc.get("dailytask", {}).get("time", 0) if doc else 0,
    }


def profile_after_crash(data):
    """What the next launch would load: Data.json if sound, else the backup, else nothing.
    'unreadable' when Data.json is there and neither it nor a backup is a sound profile."""
    main, bak = data / "Data.json", data / "Data.json.bak"
    doc = read_profile(main)
    if doc is not None:
        return doc, False
    backup = read_profile(bak)
    if backup is not None:
        return backup, False
    return None, main.exists()


def went_backwards(before, after):
    if after["distance"] < before["distance"] or after["goldcoin"] < before["goldcoin"]:
        return True
    pairs = list(zip(before["car_dis"], after["car_dis"])) + list(zip(before["gaofen"], after["gaofen"]))
    return any(b > a for b, a in pairs) or len(after["gaofen"]) < len(before["gaofen"])


def half_recorded(before, after):
    if after["day"] != before["day"]:
        return False  # a new day's statistics start from zero
    return (after["daily_distance"] - before["daily_distance"]) != (after["distance"] - before["distance"])


class Worker:
    def __init__(self, args, index):
        self.args, self.index = args, index
        self.data = Path(tempfile.mkdtemp(prefix=f"crash{index}-", dir=args.work))
        self.rng = random.Random(args.seed * 7919 + index)
        self.last = None  # totals after the last check
        self.typical = 2.0  # seconds a whole run takes, measured
        self.counts = {"kills": 0, "runs": 0, "unreadable": 0, "rollback": 0, "half": 0, "lost": 0}
        self.problems = []

    def command(self):
        return [str(self.args.binary), "--headless", "--scene", str(self.rng.choice(self.args.scenes)),
                "--car", "0", "--seconds", str(self.args.run_seconds), "--autopilot", "gas",
                "--seed", str(self.rng.randrange(1 << 31)), "--data-dir", str(self.data)]

    def env(self):
        return dict(os.environ, SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="dummy")

    def check(self, what):
        doc, unreadable = profile_after_crash(self.data)
        if unreadable:
            self.counts["unreadable"] += 1
            self.problems.append(f"{what}: unreadable profile")
            keep = self.args.work / f"unreadable-{self.index}-{self.counts['kills']}"
            shutil.copytree(self.data, keep)
        now = totals(doc)
        if self.last is not None and doc is None:
            self.counts["lost"] += 1
            self.problems.append(f"{what}: the profile is gone")
        elif self.last is not None:
            if went_backwards(self.last, now):
                self.counts["rollback"] += 1
                self.problems.append(f"{what}: totals went backwards {self.last} -> {now}")
            if half_recorded(self.last, now):
                self.counts["half"] += 1
                self.problems.append(f"{what}: half-recorded run {self.last} -> {now}")
        if doc is not None:
            self.last = now

    def whole_run(self):
        start = time.monotonic()
        subprocess.run(self.command(), capture_output=True, env=self.env(), timeout=300)
        self.typical = max(0.2, time.monotonic() - start)
        self.counts["runs"] += 1
        self.check("whole run")

    def random_kill(self):
        p = subprocess.Popen(self.command(), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=self.env())
        time.sleep(self.rng.uniform(0, self.typical * 1.1))
        p.kill()
        p.wait()
        self.counts["kills"] += 1
        self.check("random kill")

    def save_step_kill(self, k):
        # The folder itself too: the save opens, clears and renames its files relative to it.
        paths = ["-P", str(self.data)]
        for name in PROFILE_FILES:
            paths += ["-P", str(self.data / name)]
        cmd = ["strace", "-f", "-qq", "-o", "/dev/null", *paths,
               "-e", f"inject=%file,%desc:signal=KILL:when={k}", "--", *self.command()]
        subprocess.run(cmd, capture_output=True, env=self.env(), timeout=300)
        self.counts["kills"] += 1
        self.check(f"kill at save step {k}")

    def work(self, kills):
        self.whole_run()  # a first profile to protect
        for i in range(kills):
            if i % 2 == 0:
                self.random_kill()
            else:
                self.save_step_kill(1 + (i // 2) % SAVE_STEPS)
            if i % 10 == 9:
                self.whole_run()
        return self


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--kills", type=int, default=1000)
    ap.add_argument("--jobs", type=int, default=4)
    default_bin = ROOT / "build/crestline"
    if not default_bin.exists():
        default_bin = ROOT / "build-dev/crestline"
    ap.add_argument("--binary", type=Path, default=default_bin)
    ap.add_argument("--seed", type=int, default=random.randrange(1 << 30))
    ap.add_argument("--run-seconds", type=float, default=2.0)
    args = ap.parse_args()
    if not args.binary.exists():
        sys.exit(f"crashtest: no {args.binary}; build first (make build)")
    if not shutil.which("strace"):
        sys.exit("crashtest: strace is needed (tools/debian-packages.txt)")
    args.scenes = [1]
    args.work = Path(tempfile.mkdtemp(prefix="crestline-crashtest-"))
    per = [args.kills // args.jobs + (1 if i < args.kills % args.jobs else 0) for i in range(args.jobs)]
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        workers = list(pool.map(lambda i: Worker(args, i).work(per[i]), range(args.jobs)))
    total = {k: sum(w.counts[k] for w in workers) for k in workers[0].counts}
    print(f"crashtest: {total['kills']} kills (seed {args.seed}; half at random moments, half at save steps "
          f"1-{SAVE_STEPS}), {total['runs']} whole runs")
    print(f"  unreadable profiles: {total['unreadable']}  rollbacks: {total['rollback']}  "
          f"half-recorded runs: {total['half']}  lost profiles: {total['lost']}")
    for w in workers:
        for p in w.problems[:5]:
            print(f"  worker {w.index}: {p}")
    bad = total["unreadable"] + total["rollback"] + total["half"] + total["lost"]
    if bad == 0:
        shutil.rmtree(args.work, ignore_errors=True)
    else:
        print(f"  folders kept in {args.work}")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
