#!/usr/bin/env python3
"""Times coordcalc-adapt on a whole generated UI folder against cp -r and xmllint.

Generates a folder in the shape of a game's UI layouts (about 150 files and
26,000 geometry values, median about 100 per file, the largest about 1,400;
CRLF and LF, byte-order marks, windows-1251 comments, #include lines inside
elements, comments holding geometry, texture children, decimals, negatives,
a few junk values, and a textures_descr folder), then runs, in turns in the
same run, `coordcalc-adapt --to WxH --out DIR FOLDER`, `cp -r FOLDER DIR` (the
least any program that writes the folder again can cost), `bare_copy FOLDER DIR`
(bench/bare_copy.cpp, beside the program's build: a C++ program linked as the
program is that writes each file unchanged as the program writes, to a
temporary file renamed over the target) and `xmllint --noout` on the same
files, and prints the median times and the ratios. Also times a
file nested 200,000 deep, which the program refuses, against a flat file of
the same size, which it adapts. Also prints the
program's peak resident memory on the folder against its peak on as many
one-element files (its baseline), beside the size of the largest file, and,
where valgrind is installed, the same for the peak heap (exact).

    bench/adapt_folder.py build/release/adapt/coordcalc-adapt [-n 11] [--keep DIR]
"""

import argparse
import os
import random
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

FILES = 150
VALUES = 26000
LARGEST = 1400


def element_lines(rng, depth, budget, name):
    """Lines of one panel: a positioned element with children; gives (lines, values)."""
    pad = "\t" * depth
    x, y = rng.randrange(0, 1000), rng.randrange(0, 760)
    if rng.random() < 0.01:
        x = -rng.randrange(1, 400)
    w, h = rng.randrange(4, 400), rng.randrange(4, 300)
    width = f"{w}.5" if rng.random() < 0.01 else str(w)
    lines = [f'{pad}<{name} x="{x}" y="{y}"  width="{width}" height="{h}" stretch="1" '
             f'light_anim="ui_slow_blinking" la_cyclic="1" la_texture="1" la_alpha="1">']
    values = 4
    if rng.random() < 0.5:
        lines.append(f'{pad}\t<texture x="0" y="0" width="{w}" height="{h}" r="255" g="255" b="255" a="220">'
                     f'ui_inGame2_{name}_background</texture>')
        values += 4
    if rng.random() < 0.4:
        lines.append(f'{pad}\t<text x="{rng.randrange(0, 20)}" y=\'{rng.randrange(0, 9)}\' font="graffiti22" '
                     f'r="240" g="217" b="182" a="255" align="c" complex_mode="0">ui_st_{name}_caption</text>')
        values += 2
    while values < budget:
        cx, cy = rng.randrange(0, max(w, 2)), rng.randrange(0, max(h, 2))
        junk = rng.random() < 0.002
        height = "23it" if junk else (f"{rng.randrange(1, 60)} " if rng.random() < 0.01 else str(rng.randrange(1, 60)))
        lines.append(f'{pad}\t<item_static x="{cx}" y="{cy}" width="{rng.randrange(1, 200)}" height="{height}" '
                     f'stretch="1" heading="0" light_anim="ui_pda_contacts_blink" la_cyclic="1">')
        lines.append(f'{pad}\t\t<texture>ui_inGame2_item_{rng.randrange(0, 99)}</texture>')
        lines.append(f'{pad}\t</item_static>')
        values += 4
    lines.append(f"{pad}</{name}>")
    return lines, values


def layout_file(rng, index, wanted):
    lines, values = [], 0
    russian = rng.random() < 0.2
    if russian:
        lines.append('<?xml version="1.0" encoding="windows-1251"?>')
        lines.append("<!-- Окно: координаты для 1024 на 768 -->")
    lines.append("<w>")
    if rng.random() < 0.3:
        lines.append('\t<!-- <old_frame x="30" y="40" width="100" height="200"/> -->')
    lines.append('\t<main x="0" y="0" width="1024" height="768">')
    lines.append('\t\t#include "ui\\ui_common.xml"')
    values += 4 + 4
    panel = 0
    while values < wanted:
        budget = min(wanted - values, rng.choice((4, 8, 12, 24, 40)))
        chunk, got = element_lines(rng, 2, budget, f"panel_{panel}")
        lines += chunk
        values += got
        panel += 1
    lines.append("\t</main>")
    lines.append("</w>")
    lines.append("<!-- <w_16><main x=\"0\" y=\"0\" width=\"1280\" height=\"768\"/></w_16> -->")
    crlf = rng.random() < 0.5
    text = ("\r\n" if crlf else "\n").join(lines) + ("\r\n" if crlf else "\n")
    if russian:
        data = text.encode("cp1251")
    else:
        data = text.encode("utf-8")
        if rng.random() < 0.1:
            data = b"\xef\xbb\xbf" + data
    return data, values


def value_counts(rng):
    counts = [LARGEST] + [max(8, min(1200, int(rng.lognormvariate(4.6, 0.8)))) for _ in range(FILES - 1)]
    scale = (VALUES - LARGEST) / sum(counts[1:])
    return [LARGEST] + [max(8, int(c * scale)) for c in counts[1:]]


def generate(folder):
    rng = random.Random(150)
    files, values, largest = [], 0, 0
    for i, wanted in enumerate(value_counts(rng)):
        data, got = layout_file(rng, i, wanted)
        path = os.path.join(folder, f"ui_{i:03d}.xml")
        with open(path, "wb") as f:
            f.write(data)
        files.append(path)
        values += got
        largest = max(largest, len(data))
    os.makedirs(os.path.join(folder, "textures_descr"))
    with open(os.path.join(folder, "textures_descr", "ui_common.xml"), "w") as f:
        f.write('<w><file name="ui\\ui_common"><texture id="b" x="0" y="0" width="321" height="30"/></file></w>\n')
    return files, values, largest


def deep_against_flat(program, to, work):
    """Wall time (median of 5), peak KiB and size of the program on a file
    nested 200,000 deep and on a flat file of the same size."""
    unit = '<element x="10" y="20" width="30" height="40">'
    close = "</element>"
    deep = os.path.join(work, "deep.xml")
    flat = os.path.join(work, "flat.xml")
    with open(deep, "w") as f:
        f.write(unit * 200000 + close * 200000)
    with open(flat, "w") as f:
        f.write("<w>" + (unit + close + "\n") * 200000 + "</w>")
    results = []
    for path in (deep, flat):
        seconds = []
        for i in range(5):
            out = os.path.join(work, f"limit_out{i}")
            seconds.append(run([program, "--to", to, "--out", out, path])[0])
            shutil.rmtree(out, ignore_errors=True)
        peak = peak_kib([program, "--to", to, "--out", os.path.join(work, "limit_peak"), path])
        results.append((statistics.median(seconds), peak, os.path.getsize(path)))
    return results


def run(command):
    """Wall time and status of one run; its stdout."""
    start = time.perf_counter()
    process = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    return time.perf_counter() - start, process.returncode, process.stdout.decode()


def peak_kib(command):
    """Peak resident memory of one run, from GNU time: a child forked from this
    Python process would count Python's own pages as its peak."""
    report = subprocess.run(["/usr/bin/time", "-f", "%M", *command], stdout=subprocess.DEVNULL,
                            stderr=subprocess.PIPE, text=True).stderr
    return int(report.strip().splitlines()[-1])


def heap_peak(command, work):
    """Peak heap bytes of one run under valgrind's massif: exact, where RSS
    moves by pages and with the layout of the address space."""
    out = os.path.join(work, "massif.out")
    # Exit status 1 is "done with warnings".
    status = subprocess.run(["valgrind", "--tool=massif", f"--massif-out-file={out}", *command],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode
    if status not in (0, 1):
        sys.exit(f"{command[0]} under massif exited with {status}")
    with open(out) as f:
        return max(int(line.split("=")[1]) for line in f if line.startswith("mem_heap_B="))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("program")
    parser.add_argument("-n", type=int, default=11, help="runs of each, alternating")
    parser.add_argument("--to", default="1280x1024")
    parser.add_argument("--keep", help="generate into this folder and keep it")
    args = parser.parse_args()

    work = tempfile.mkdtemp(prefix="adapt_folder_")
    folder = args.keep or os.path.join(work, "ui")
    os.makedirs(folder, exist_ok=True)
    files, values, largest = generate(folder)
    total = sum(os.path.getsize(f) for f in files)
    print(f"generated {len(files)} files, {values} geometry values, {total / 1024:.0f} KiB; "
          f"largest file {largest / 1024:.1f} KiB")

    _, status, _ = run(["xmllint", "--noout", *files])
    if status != 0:
        sys.exit("xmllint rejects the generated files: the comparison would be unfair")

    # build/PRESET/adapt/coordcalc-adapt beside build/PRESET/bench/bare_copy
    bare = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(args.program))), "bench", "bare_copy")
    if not os.path.exists(bare):
        sys.exit(f"no {bare}: build the bench target bare_copy")
    times = {"ours": [], "cp": [], "bare": [], "xmllint": []}
    summary = ""
    for i in range(args.n):
        out = os.path.join(work, f"out{i}")
        copy = os.path.join(work, f"copy{i}")
        bare_out = os.path.join(work, f"bare{i}")
        commands = [("ours", [args.program, "--to", args.to, "--out", out, folder]),
                    ("cp", ["cp", "-r", folder, copy]),
                    ("bare", [bare, folder, bare_out]),
                    ("xmllint", ["xmllint", "--noout", *files])]
        turn = i % len(commands)
        for name, command in commands[turn:] + commands[:turn]:
            seconds, status, stdout = run(command)
            if name == "ours":
                if status == 2:
                    sys.exit(f"coordcalc-adapt failed: {stdout[-500:]}")
                summary = stdout.strip().splitlines()[-1]
            elif status != 0:
                sys.exit(f"{name} failed")
            times[name].append(seconds)
        shutil.rmtree(out)
        shutil.rmtree(copy)
        shutil.rmtree(bare_out)
    deep, flat = deep_against_flat(args.program, args.to, work)

    # The baseline: as many files, each with one element, so that what the
    # list of files costs is on both sides.
    tiny = os.path.join(work, "tiny")
    os.makedirs(tiny)
    for path in files:
        with open(os.path.join(tiny, os.path.basename(path)), "w") as f:
            f.write('<w><a x="1" y="2" width="3" height="4"/></w>\n')
    peaks, baselines = [], []
    for i in range(7):
        peaks.append(peak_kib([args.program, "--to", args.to, "--out", os.path.join(work, f"peak_out{i}"), folder]))
        baselines.append(peak_kib([args.program, "--to", args.to, "--out", os.path.join(work, f"tiny_out{i}"), tiny]))
    peak, baseline = statistics.median(peaks), statistics.median(baselines)

    heap = None
    if shutil.which("valgrind"):
        heap = (heap_peak([args.program, "--to", args.to, "--out", os.path.join(work, "heap_out"), folder], work),
                heap_peak([args.program, "--to", args.to, "--out", os.path.join(work, "heap_tiny"), tiny], work))

    ours, copy, floor, lint = (statistics.median(times[name]) for name in ("ours", "cp", "bare", "xmllint"))
    print(f"{args.n} runs each, in turns; median (min to max)")
    for name, label in (("ours", "coordcalc-adapt --out"), ("cp", "cp -r"), ("bare", "bare_copy"),
                        ("xmllint", "xmllint --noout")):
        t = times[name]
        print(f"  {label:22} {statistics.median(t) * 1000:7.2f} ms ({min(t) * 1000:.2f} to {max(t) * 1000:.2f})")
    print(f"  ratio to cp -r         {ours / copy:7.3f}")
    print(f"  bare_copy to cp -r     {floor / copy:7.3f}")
    print(f"  ratio to bare_copy     {ours / floor:7.3f}")
    print(f"  ratio to xmllint       {ours / lint:7.3f}")
    print(f"  program's summary: {summary}")
    print(f"peak RSS: {peak} KiB on the folder, {baseline} KiB on as many one-element files: "
          f"+{peak - baseline} KiB against a largest file of {largest / 1024:.1f} KiB "
          f"({(peak - baseline) * 1024 / largest:.2f} x)")
    print(f"a file of {deep[2] / 1e6:.1f} MB nested 200,000 deep, refused: {deep[0] * 1000:.1f} ms, "
          f"{deep[1]} KiB; a flat file of {flat[2] / 1e6:.1f} MB, adapted: {flat[0] * 1000:.1f} ms, {flat[1]} KiB")
    if heap:
        print(f"peak heap (massif): {heap[0]} bytes on the folder, {heap[1]} on as many one-element files: "
              f"+{heap[0] - heap[1]} bytes against a largest file of {largest} bytes "
              f"({(heap[0] - heap[1]) / largest:.2f} x)")
    shutil.rmtree(work)


if __name__ == "__main__":
    main()
