#!/usr/bin/env python3
"""Checks the pairs of tests/cases/pairs.tsv against a computation of its
own in exact fractions: the table's expected numbers must be the doubles
nearest the exact values, and `hakohige --pair 1,2 --json` must give them;
then random pairs of one and two decimals, whose r is rarely the root of
the nearest double of r² (that root is only within one unit in the last
place).

The means, variances and the covariance (divided by n) are fractions, each
the double nearest it; the standard deviations the roots of the variances'
doubles; r the double nearest sqrt(Sxy² / (Sxx Syy)), with the sign of Sxy,
found in 80 significant digits and then rounded once.

Usage: check_pairs.py PROGRAM          checks the program and the table
       check_pairs.py --fill           rewrites the table's expected columns
"""

import json
import math
import random
import subprocess
import sys
import tempfile
from decimal import Decimal, getcontext
from fractions import Fraction
from pathlib import Path

TABLE = Path(__file__).resolve().parent.parent / "cases" / "pairs.tsv"
KEYS = ["n", "mean_x", "mean_y", "variance_x", "variance_y", "sd_x", "sd_y", "covariance", "correlation"]
getcontext().prec = 80


def read_table():
    head, cases = [], []
    for line in TABLE.read_text(encoding="utf-8").splitlines():
        if not line or line.startswith("#"):
            head.append(line)
            continue
        cells = line.split("\t")
        cases.append(cells)
    return head, cases


def number(cell):
    try:
        return Fraction(cell)
    except ValueError:
        return None


def transformed(values, transform, series):
    if transform == "-":
        return values
    k, ab = transform.split(":")
    if int(k) != series:
        return values
    a, b = (Fraction(t) for t in ab.split(","))
    return [None if v is None else a * v + b for v in values]


def expected(x_cells, y_cells, transform):
    xs = transformed([number(c) for c in x_cells.split()], transform, 1)
    ys = transformed([number(c) for c in y_cells.split()], transform, 2)
    pairs = [(x, y) for x, y in zip(xs, ys) if x is not None and y is not None]
    n = len(pairs)
    mx = sum(x for x, _ in pairs) / n
    my = sum(y for _, y in pairs) / n
    sxx = sum((x - mx) ** 2 for x, _ in pairs)
    syy = sum((y - my) ** 2 for _, y in pairs)
    sxy = sum((x - mx) * (y - my) for x, y in pairs)
    vx, vy = float(sxx / n), float(syy / n)
    if sxx == 0 or syy == 0:
        r = None
    else:
        square = sxy * sxy / (sxx * syy)
        root = (Decimal(square.numerator) / Decimal(square.denominator)).sqrt()
        r = math.copysign(float(root), sxy)
    return [n, float(mx), float(my), vx, vy, math.sqrt(vx), math.sqrt(vy), float(sxy / n), r]


def shown(value):
    return "null" if value is None else repr(value) if isinstance(value, float) else str(value)


def fill():
    head, cases = read_table()
    lines = head + ["\t".join(c[:4] + [shown(v) for v in expected(c[1], c[2], c[3])]) for c in cases]
    TABLE.write_text("\n".join(lines) + "\n", encoding="utf-8")


def random_cases():
    rng = random.Random(26)
    cases = []
    for i in range(60):
        n = rng.randint(2, 40)
        decimals = 1 + i % 2
        scale = 10 ** decimals
        xs = [rng.randint(-50 * scale, 100 * scale) / scale for _ in range(n)]
        ys = [round(x * rng.uniform(-2, 2) + rng.randint(0, 30 * scale) / scale, decimals) for x in xs]
        cells = lambda values: " ".join(f"{v:.{decimals}f}" for v in values)
        want = [shown(v) for v in expected(cells(xs), cells(ys), "-")]
        cases.append([f"random {i + 1}", cells(xs), cells(ys), "-"] + want)
    return cases


def check(program):
    _, cases = read_table()
    faults = []
    with tempfile.TemporaryDirectory() as folder:
        for i, (name, x_cells, y_cells, transform, *table) in enumerate(cases + random_cases()):
            want = [shown(v) for v in expected(x_cells, y_cells, transform)]
            if table != want:
                faults.append(f"{name}: the table has {table}, fractions give {want}")
            xs, ys = x_cells.split(), y_cells.split()
            rows = [["対", "x", "y"]]
            for r in range(max(len(xs), len(ys))):
                cell = lambda cells: cells[r] if r < len(cells) and cells[r] != "." else ""
                rows.append(["", cell(xs), cell(ys)])
            path = Path(folder) / f"pair{i + 1}.tsv"
            path.write_text("".join("\t".join(row) + "\n" for row in rows), encoding="utf-8")
            args = [program, "--pair", "1,2", "--json", "--skip-missing", "--workbook", str(path), "--sheet", path.stem]
            if transform != "-":
                args += ["--transform", transform]
            run = subprocess.run(args, capture_output=True, text=True)
            if run.returncode != 0:
                faults.append(f"{name}: exit {run.returncode}: {run.stderr.strip()}")
                continue
            got = json.loads(run.stdout)
            for key, value in zip(KEYS, want):
                if got.get(key, "absent") != (None if value == "null" else float(value)):
                    faults.append(f"{name}: {key} is {got.get(key)}, fractions give {value}")
            left_out = len(xs) + len(ys) - 2 * int(want[0]) - sum(c == "." for c in xs + ys)
            if bool(got.get("notes")) != (left_out > 0):
                faults.append(f"{name}: notes {got.get('notes')} for {left_out} values left out")
    for fault in faults:
        print(fault)
    print(f"{len(cases)} pairs of the table and 60 random ones checked, {len(faults)} faults")
    return 1 if faults or not cases else 0


if __name__ == "__main__":
    if sys.argv[1:] == ["--fill"]:
        fill()
        sys.exit(0)
    sys.exit(check(sys.argv[1]))
