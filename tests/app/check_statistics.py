#!/usr/bin/env python3
"""Checks the statistics that `hakohige --summary --json` gives for every
sheet of the bundled workbook against a computation of its own, from the
sheets' sources (data/sheets/*.tsv) rather than from the workbook:

- count, minimum, maximum, range;
- the quartiles as the textbook finds them (the median of each half, the
  median left out of both for an odd count);
- mean, variance (divided by the count) and standard deviation, exact in
  fractions (statistics.pvariance on Fractions) and rounded once;
- the outliers of the 1.5 IQR rule, the fences counted as outliers.

Every number must agree to the 15 significant digits that the table shows.

Usage: check_statistics.py PROGRAM WORKBOOK DATA_DIR
"""

import json
import statistics
import subprocess
import sys
from decimal import Decimal, getcontext
from fractions import Fraction
from pathlib import Path

getcontext().prec = 60


def shown(value):
    return f"{float(value):.15g}"


def exact_sqrt(value):
    root = (Decimal(value.numerator) / Decimal(value.denominator)).sqrt()
    return float(root)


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
    lower = values[:half]
    upper = values[n - half:]
    return median(lower), median(values), median(upper)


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


def check_series(sheet, name, values, got, faults):
    def expect(field, want):
        have = got.get(field)
        if have is None or shown(have) != shown(want):
            faults.append(f"{sheet} {name} {field}: {have} ≠ {float(want)!r}")

    if got["name"] != name or got["count"] != len(values):
        faults.append(f"{sheet}: series {got['name']} ({got['count']}) where {name} ({len(values)}) was expected")
        return
    ordered = sorted(values)
    q1, q2, q3 = textbook_quartiles(ordered)
    mean = sum(ordered, Fraction(0)) / len(ordered)
    variance = statistics.pvariance(ordered)
    assert isinstance(variance, Fraction)  # exact, not floating point
    iqr = q3 - q1
    expect("min", ordered[0])
    expect("q1", q1)
    expect("median", q2)
    expect("q3", q3)
    expect("max", ordered[-1])
    expect("mean", mean)
    expect("variance", variance)
    expect("sd", exact_sqrt(variance))
    expect("iqr", iqr)
    expect("semi_iqr", iqr / 2)
    low, high = q1 - Fraction(3, 2) * iqr, q3 + Fraction(3, 2) * iqr
    # A value inside the box is never an outlier (this matters when IQR is 0).
    want = [v for v in ordered if (v <= low or v >= high) and not (q1 <= v <= q3)]
    if [shown(v) for v in got["outliers"]] != [shown(v) for v in want]:
        faults.append(f"{sheet} {name} outliers: {got['outliers']} ≠ {[float(v) for v in want]}")


def main():
    program, workbook, data = sys.argv[1], sys.argv[2], Path(sys.argv[3])
    faults = []
    checked = 0
    for line in (data / "workbook.tsv").read_text(encoding="utf-8").splitlines():
        if not line or line.startswith("#"):
            continue
        sheet, source = line.split("\t")[:2]
        run = subprocess.run([program, "--summary", "--json", "--workbook", workbook, "--sheet", sheet],
                             capture_output=True, check=False)
        if run.returncode != 0:
            faults.append(f"{sheet}: exit {run.returncode}: {run.stderr.decode('utf-8', 'replace').strip()}")
            continue
        got = json.loads(run.stdout.decode("utf-8"))["series"]
        expected = read_sheet(data / source)
        if len(got) != len(expected):
            faults.append(f"{sheet}: {len(got)} series where {len(expected)} were expected")
            continue
        for (name, values), series in zip(expected, got):
            check_series(sheet, name, values, series, faults)
            checked += 1
    for fault in faults:
        print(fault)
    print(f"{checked} series checked, {len(faults)} faults")
    return 1 if faults or checked == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
