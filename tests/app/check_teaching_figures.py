#!/usr/bin/env python3
"""Checks the horizontal view against a computation of its own, in exact
fractions of the values as written, for the data sets a class meets (a
10-point quiz, a 100-point test with 100, 50 m times, batting averages,
temperatures below 0, 500 values):

- the classes of `--summary --json --histogram` (left empty, and as typed):
  of one width, the first starting at the multiple of the width at or below
  the minimum (or on the grid through the start typed), the first holding
  the minimum and the last the maximum, each count that of the values from
  its lower end (included) to its upper one;
- the tick labels of the exported SVG: multiples of one step of 1, 2 or
  5 × 10^k, no finer than the values are written, covering the data;
- the dots: one stack per distinct value, as many dots as the value occurs.

Usage: check_teaching_figures.py PROGRAM
"""

import json
import math
import random
import re
import subprocess
import sys
import tempfile
from collections import Counter
from fractions import Fraction
from pathlib import Path


def data_sets():
    rng = random.Random(24)
    return {
        "10-point quiz": [["3", "5", "6", "6", "7", "7", "7", "8", "9", "10"], ["2", "4", "5", "5", "6", "8", "9", "10"]],
        "100-point test": [["45", "52", "58", "61", "64", "67", "70", "72", "75", "81", "88", "93", "100"],
                           ["30", "42", "55", "60", "60", "66", "71", "74", "80", "90", "100"]],
        "50 m times": [["6.8", "7.1", "7.3", "7.4", "7.6", "7.9", "8.0", "8.2", "8.5", "9.0", "9.9"],
                       ["7.0", "7.2", "7.5", "7.5", "7.8", "8.1", "8.3", "8.8", "9.4"]],
        "batting averages": [["0.215", "0.238", "0.251", "0.262", "0.270", "0.277", "0.283", "0.291", "0.305", "0.342"]],
        "temperatures below 0": [["-3.5", "-2.1", "-0.4", "0", "1.2", "2.5", "3.3", "4.8", "6.0", "8.2"],
                                 ["-5.0", "-4.2", "-1.5", "0.5", "1.0", "2.0"]],
        "500 values": [[str(rng.randint(0, 100)) for _ in range(500)],
                       [str(rng.randint(20, 95)) for _ in range(40)]],
        "equal values only stack": [["60", "61", "62", "63", "64", "64"]],
    }


def write_csv(path, columns):
    rows = max(len(c) for c in columns)
    lines = ["," + ",".join(f"組{k + 1}" for k in range(len(columns)))]
    for r in range(rows):
        lines.append(str(r + 1) + "," + ",".join(c[r] if r < len(c) else "" for c in columns))
    path.write_text("\n".join(lines) + "\n", encoding="utf-8")


def decimal(x):
    """A fraction of a power of ten, written out."""
    digits = 0
    while x.denominator != 1:
        x, digits = x * 10, digits + 1
    text = str(abs(x.numerator)).rjust(digits + 1, "0")
    return ("-" if x < 0 else "") + (text[:-digits] + "." + text[-digits:] if digits else text)


def places(text):
    return len(text.split(".")[1]) if "." in text else 0


def is_round_step(step):
    """1, 2 or 5 × 10^k."""
    k = math.floor(math.log10(step))
    for e in (k - 1, k, k + 1):
        for m in (1, 2, 5):
            if step == m * Fraction(10) ** e:
                return True
    return False


def run(program, *args):
    done = subprocess.run([program, *args], capture_output=True, timeout=60)
    if done.returncode != 0:
        raise RuntimeError(f"{args}: exit {done.returncode}: {done.stderr.decode()}")
    return done.stdout.decode("utf-8")


def check_classes(where, columns, got, width, start, faults):
    values = sorted(Fraction(v) for c in columns for v in c)
    low, high = values[0], values[-1]
    for k, (column, series) in enumerate(zip(columns, got["series"])):
        classes = series["classes"]
        ends = [Fraction(repr(c["from"])) for c in classes] + [Fraction(repr(classes[-1]["to"]))]
        widths = {b - a for a, b in zip(ends, ends[1:])}
        if len(widths) != 1:
            faults.append(f"{where}, series {k + 1}: classes of widths {sorted(widths)}")
            continue
        w = widths.pop()
        if width is not None and w != width:
            faults.append(f"{where}: width {w}, typed {width}")
        if width is None and not is_round_step(w):
            faults.append(f"{where}: default width {w} is not 1, 2 or 5 × 10^k")
        grid = start if start is not None else Fraction(0)
        first = grid + math.floor((low - grid) / w) * w
        if ends[0] != first:
            faults.append(f"{where}: first class from {ends[0]}, expected {first}")
        if not (ends[0] <= low < ends[1] and ends[-2] <= high < ends[-1]):
            faults.append(f"{where}: classes {ends[0]}..{ends[-1]} do not start at the minimum's and end at the maximum's")
        mine = [Fraction(v) for v in column]
        counts = [sum(1 for v in mine if a <= v < b) for a, b in zip(ends, ends[1:])]
        if counts != [c["count"] for c in classes]:
            faults.append(f"{where}, series {k + 1}: counts {[c['count'] for c in classes]}, expected {counts}")


def check_ticks(where, columns, svg, faults):
    # The axis' labels are the numbers in the figure's font size.
    labels = [Fraction(t) for size, t in re.findall(r'font-size="([\d.]+)">([^<]*)</text>', svg)
              if size == "19" and re.fullmatch(r"-?\d+(\.\d+)?", t)]
    values = [Fraction(v) for c in columns for v in c]
    finest = Fraction(1, 10 ** max(places(v) for c in columns for v in c))
    labels.sort()
    steps = {b - a for a, b in zip(labels, labels[1:])}
    if len(steps) != 1:
        faults.append(f"{where}: tick labels {labels} not evenly spaced")
        return
    step = steps.pop()
    # Labels too wide for their ticks stand at every second one.
    if not is_round_step(step) and not is_round_step(step / 2):
        faults.append(f"{where}: tick step {step} is not round")
    if step < finest or any(label % step for label in labels):
        faults.append(f"{where}: tick labels {labels} finer than the values or off their step")
    if not (labels[0] <= min(values) and labels[-1] >= max(values)):
        faults.append(f"{where}: tick labels {labels[0]}..{labels[-1]} do not cover {min(values)}..{max(values)}")


def check_dots(where, column, svg, faults):
    xs = [float(x) for x in re.findall(r'<circle cx="([\d.]+)"[^>]*fill="#000000"', svg)]
    stacks = sorted(Counter(xs).items())
    occurrences = sorted(Counter(Fraction(v) for v in column).items())
    if [n for _, n in stacks] != [n for _, n in occurrences]:
        faults.append(f"{where}: stacks of {[n for _, n in stacks]} dots, values occur {[n for _, n in occurrences]} times")


def main():
    program = sys.argv[1]
    faults = []
    with tempfile.TemporaryDirectory() as folder:
        for where, columns in data_sets().items():
            book = Path(folder) / "data.csv"
            write_csv(book, columns)
            got = json.loads(run(program, "--summary", "--json", "--histogram", "--workbook", str(book)))
            check_classes(where, columns, got, None, None, faults)
            # Typed: twice the default width, alone and from half of it.
            w = Fraction(repr(got["series"][0]["classes"][0]["to"])) - Fraction(repr(got["series"][0]["classes"][0]["from"]))
            for width, start in ((2 * w, None), (2 * w, w / 2)):
                typed = decimal(width) + ("" if start is None else "," + decimal(start))
                got = json.loads(run(program, "--summary", "--json", f"--histogram={typed}", "--workbook", str(book)))
                check_classes(f"{where}, --histogram {typed}", columns, got, width, start, faults)
            figure = Path(folder) / "figure.svg"
            run(program, str(book), "--export", str(figure), "--view", "horizontal", "--histogram")
            check_ticks(where, columns, figure.read_text(encoding="utf-8"), faults)
            for k, column in enumerate(columns):
                write_csv(book, [column])
                run(program, str(book), "--export", str(figure), "--view", "horizontal", "--dots")
                check_dots(f"{where}, series {k + 1}", column, figure.read_text(encoding="utf-8"), faults)
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
