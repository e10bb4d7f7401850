#!/usr/bin/env python3
"""Checks the statistics that `hakohige --summary --json` gives against a
computation of its own in exact fractions, for every sheet of the bundled
workbook (from the sheets' sources, data/sheets/*.tsv, rather than from the
workbook), for a table of data sets of one and two decimals
(decimal_sets.tsv beside this script) and for random ones:

- count, minimum, maximum;
- the quartiles as the textbook finds them (the median of each half, the
  median left out of both for an odd count);
- mean and variance (divided by the count), IQR, semi-IQR and the fences of
  the 1.5 IQR rule;
- the outliers, the fences counted as outliers;
- the axis: the top rounded by its band, the first step that gives ten
  intervals or fewer (past the table 20000, 50000, 100000, ...), the bottom
  that many steps below the top.

Each number must be the double nearest the exact value, exactly; the
standard deviation the square root of the variance's double.

Usage: check_statistics.py PROGRAM WORKBOOK DATA_DIR
"""

import json
import math
import random
import subprocess
import sys
import tempfile
from fractions import Fraction
from pathlib import Path

SETS = Path(__file__).with_name("decimal_sets.tsv")
# The step table, then 20000, 50000, 100000, 200000, ...
STEPS = [1, 2, 3, 4, 5, 10, 20, 50, 100, 1000, 5000, 10000] + [m * 10 ** (4 + e) for e in range(20) for m in (2, 5, 10)]


def median(values):
    n = len(values)
    if n % 2:
        return values[n // 2]
    return (values[n // 2 - 1] + values[n // 2]) / 2


def textbook_quartiles(values):
    n = len(values)
    if n == 1:
        return values[0], values[0], values[0]
    half = n // 2
    return median(values[:half]), median(values), median(values[n - half:])


def read_sheet(path):
    """The named series of a sheet's source: B1 to M1, values from row 2 down
    to the first empty cell."""
    rows = [line.rstrip("\n").split("\t") for line in path.read_text(encoding="utf-8").splitlines()]
    cell = lambda r, c: rows[r][c] if r < len(rows) and c < len(rows[r]) else ""
    series = []
    for column in range(1, 13):
        name = cell(0, column)
        if name == "":
            continue
        values = []
        for row in range(1, 501):
            text = cell(row, column)
            if text == "":
                break
            values.append(Fraction(text))
        series.append((name, values))
    return series


def check_series(where, name, values, got, faults):
    def expect(field, want):
        have = got.get(field)
        if have is None or float(have) != float(want):
            faults.append(f"{where} {name} {field}: {have!r} ≠ {float(want)!r}")

    if got["name"] != name or got["count"] != len(values):
        faults.append(f"{where}: series {got['name']} ({got['count']}) where {name} ({len(values)}) was expected")
        return
    ordered = sorted(values)
    n = len(ordered)
    q1, q2, q3 = textbook_quartiles(ordered)
    mean = sum(ordered, Fraction(0)) / n
    variance = sum(((v - mean) ** 2 for v in ordered), Fraction(0)) / n
    iqr = q3 - q1
    low, high = q1 - Fraction(3, 2) * iqr, q3 + Fraction(3, 2) * iqr
    for field, want in [("min", ordered[0]), ("q1", q1), ("median", q2), ("q3", q3), ("max", ordered[-1]),
                        ("mean", mean), ("variance", variance), ("sd", math.sqrt(float(variance))),
                        ("iqr", iqr), ("semi_iqr", iqr / 2), ("lower_fence", low), ("upper_fence", high)]:
        expect(field, want)
    # A value inside the box is never an outlier (this matters when IQR is 0).
    want = [float(v) for v in ordered if (v <= low or v >= high) and not (q1 <= v <= q3)]
    if [float(v) for v in got["outliers"]] != want:
        faults.append(f"{where} {name} outliers: {got['outliers']} ≠ {want}")


def floor(x):
    return x.numerator // x.denominator


def round_top(top):
    if top >= 1000:
        return top if top % 1000 == 0 else (floor(top / 1000) + 1) * 1000
    if top >= 50:
        return (floor(top / 10) + 1) * 10
    if top > -50:
        return floor(top) + 1
    if top > -1000:
        return -floor(-top / 10) * 10
    return -floor(-top / 1000) * 1000


def check_axis(where, series, got, faults):
    values = [v for _, vs in series for v in vs]
    if not values:
        return
    top = round_top(max(values))
    for step in STEPS:
        n = floor((top - min(values)) / step + Fraction(9, 10))
        if n <= 10:
            break
    intervals = min(max(n, 1), 10)
    want = {"top": top, "bottom": top - intervals * step, "step": step, "intervals": intervals}
    if {k: got[k] for k in want} != {k: float(v) for k, v in want.items()}:
        faults.append(f"{where} axis: {got} ≠ {want}")


def summary(program, workbook, sheet):
    run = subprocess.run([program, "--summary", "--json", "--workbook", str(workbook), "--sheet", sheet],
                         capture_output=True, check=False)
    if run.returncode != 0:
        raise RuntimeError(f"exit {run.returncode}: {run.stderr.decode('utf-8', 'replace').strip()}")
    return json.loads(run.stdout.decode("utf-8"))


def check_sheet(where, program, workbook, sheet, expected, faults):
    try:
        got = summary(program, workbook, sheet)
    except RuntimeError as e:
        faults.append(f"{where}: {e}")
        return 0
    if len(got["series"]) != len(expected):
        faults.append(f"{where}: {len(got['series'])} series where {len(expected)} were expected")
        return 0
    for (name, values), series in zip(expected, got["series"]):
        check_series(where, name, values, series, faults)
    check_axis(where, expected, got["axis"], faults)
    return len(expected)


def decimal_sets():
    """The table, then random sets of one and two decimals."""
    sets = []
    for line in SETS.read_text(encoding="utf-8").splitlines():
        if line and not line.startswith("#"):
            name, values = line.split("\t")
            sets.append((name, values.split()))
    rng = random.Random(22)
    for i in range(60):
        decimals = 1 + i % 2
        scale = rng.choice([1, 10, 100, 1000])
        values = [f"{rng.randint(-scale * 10 ** decimals, 100 * scale * 10 ** decimals) / 10 ** decimals:.{decimals}f}"
                  for _ in range(rng.randint(1, 60))]
        sets.append((f"random {i + 1}", values))
    return sets


def check_decimal_sets(program, folder, faults):
    """Twelve sets a sheet, one text file each (read as its one sheet)."""
    sets = decimal_sets()
    checked = 0
    for first in range(0, len(sets), 12):
        group = sets[first:first + 12]
        rows = [["集合"] + [name for name, _ in group]]
        for r in range(max(len(values) for _, values in group)):
            rows.append([""] + [values[r] if r < len(values) else "" for _, values in group])
        path = Path(folder) / f"sets{first // 12 + 1}.tsv"
        path.write_text("".join("\t".join(row) + "\n" for row in rows), encoding="utf-8")
        expected = [(name, [Fraction(v) for v in values]) for name, values in group]
        checked += check_sheet(path.name, program, path, path.stem, expected, faults)
    return checked


def main():
    program, workbook, data = sys.argv[1], sys.argv[2], Path(sys.argv[3])
    faults = []
    checked = 0
    for line in (data / "workbook.tsv").read_text(encoding="utf-8").splitlines():
        if not line or line.startswith("#"):
            continue
        sheet, source = line.split("\t")[:2]
        checked += check_sheet(sheet, program, workbook, sheet, read_sheet(data / source), faults)
    with tempfile.TemporaryDirectory() as folder:
        checked += check_decimal_sets(program, folder, faults)
    for fault in faults:
        print(fault)
    print(f"{checked} series checked, {len(faults)} faults")
    return 1 if faults or checked == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
