#!/usr/bin/env python3
"""Times coordcalc-adapt --picture on a whole generated UI folder against
--out on the same folder, in the same run.

The folder is adapt_folder.py's (about 150 files and 26,000 geometry values,
the largest file about 1,400). Three commands take turns, in a rotating order:

  --out DIR                     the baseline: the adapted files written
  --dry-run --picture DIR       the pictures alone (one SVG a file)
  --out DIR --picture DIR       both

and the medians are printed with the two ratios to the baseline (the goal:
the pictures alone at most 2 x --out).

    bench/picture_folder.py build/release/adapt/coordcalc-adapt [-n 11]
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from adapt_folder import generate  # noqa: E402


def timed(command):
    start = time.perf_counter()
    status = subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode
    if status == 2:
        sys.exit(f"{' '.join(command)} failed")
    return time.perf_counter() - start


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("program")
    parser.add_argument("-n", type=int, default=11, help="runs of each, taking turns")
    parser.add_argument("--to", default="1920x1080")
    args = parser.parse_args()

    work = tempfile.mkdtemp(prefix="picture_folder_")
    folder = os.path.join(work, "ui")
    os.makedirs(folder)
    files, values, _ = generate(folder)
    print(f"generated {len(files)} files, {values} geometry values")

    base = [args.program, "--to", args.to]
    kinds = {
        "--out": lambda i: base + ["--out", os.path.join(work, f"out{i}"), folder],
        "--dry-run --picture": lambda i: base + ["--dry-run", "--picture", os.path.join(work, f"pic{i}"), folder],
        "--out --picture": lambda i: base + ["--out", os.path.join(work, f"both{i}"), "--picture",
                                             os.path.join(work, f"bothpic{i}"), folder],
    }
    names = list(kinds)
    times = {name: [] for name in names}
    for i in range(args.n):
        for name in names[i % 3:] + names[:i % 3]:
            times[name].append(timed(kinds[name](i)))
    pictures = len([f for _, _, fs in os.walk(os.path.join(work, "pic0")) for f in fs if f.endswith(".svg")])
    size = sum(os.path.getsize(os.path.join(d, f)) for d, _, fs in os.walk(os.path.join(work, "pic0")) for f in fs)
    print(f"{args.n} runs each, taking turns; median (min to max); {pictures} pictures, {size / 1024:.0f} KiB")
    baseline = statistics.median(times["--out"])
    for name in names:
        t = times[name]
        print(f"  {name:22} {statistics.median(t) * 1000:8.2f} ms ({min(t) * 1000:.2f} to {max(t) * 1000:.2f})"
              f"   x --out {statistics.median(t) / baseline:6.3f}")
    shutil.rmtree(work)


if __name__ == "__main__":
    main()
