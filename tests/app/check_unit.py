#!/usr/bin/env python3
"""Checks what --frequency --json, --summary --json --methods and --coin
--json give against computations of their own in exact fractions, on the
data sets of check_statistics.py (decimal_sets.tsv and random ones):

- the frequency table: classes of the width asked for, each left-closed,
  the first holding the minimum; counts by an independent count; relative
  and cumulative relative frequencies count / n; the midpoints, the modes
  and the mean from the table; the nearest double of each, exactly;
- the quartiles by the textbook, QUARTILE.INC (position 1 + (n - 1)p),
  QUARTILE.EXC (position (n + 1)p, null below three values) and Tukey's
  hinges, for every count the sets have (1 to 13 among them);
- the coin test: the exact tail from math.comb to 1e-12 (and exactly the
  nearest double), the simulated tail within four standard errors of it
  for 1000 and 100000 runs, and the counts of a small run as an
  mt19937_64 written here gives them under the documented rule.

Usage: check_unit.py PROGRAM
"""

import json
import math
import subprocess
import sys
import tempfile
from fractions import Fraction
from pathlib import Path

sys.path.insert(0, str(Path(__file__).parent))
from check_statistics import decimal_sets, median, textbook_quartiles  # noqa: E402


def run(program, *args):
    result = subprocess.run([program, *args], capture_output=True, text=True)
    if result.returncode != 0:
        raise RuntimeError(f"{' '.join(args)}: exit {result.returncode}: {result.stderr}")
    return json.loads(result.stdout)


def write_sheet(folder, index, group):
    rows = [["集合"] + [name for name, _ in group]]
    for r in range(max(len(values) for _, values in group)):
        rows.append([""] + [values[r] if r < len(values) else "" for _, values in group])
    path = Path(folder) / f"sets{index}.tsv"
    path.write_text("".join("\t".join(row) + "\n" for row in rows), encoding="utf-8")
    return path


def check_frequency(where, values, extent, width, start, got, faults):
    """The classes are the histogram's, shared by every series of the sheet:
    they cover `extent`, the lowest and the highest value of all."""
    def expect(field, have, want):
        if have != want:
            faults.append(f"{where}: {field} is {have!r}, not {want!r}")
    n = len(values)
    classes = got["classes"]
    lows = [Fraction(repr(c["from"])) for c in classes]
    if start is not None:
        first = start + math.floor((extent[0] - start) / width) * width
        expect("first class", lows[0], first)
    for i, c in enumerate(classes):
        expect(f"class {i} width", Fraction(repr(c["to"])) - Fraction(repr(c["from"])), width)
    ends = lows + [Fraction(repr(classes[-1]["to"]))]
    if not (ends[0] <= extent[0] < ends[1]) or not (ends[-2] <= extent[1] < ends[-1]):
        faults.append(f"{where}: the classes {ends[0]}..{ends[-1]} do not start and end with the values")
    cumulative = 0
    counts = []
    for i, c in enumerate(classes):
        count = sum(1 for v in values if ends[i] <= v < ends[i + 1])
        counts.append(count)
        cumulative += count
        middle = (ends[i] + ends[i + 1]) / 2
        expect(f"class {i} value", c["value"], float(middle))
        expect(f"class {i} count", c["count"], count)
        expect(f"class {i} relative", c["relative"], float(Fraction(count, n)))
        expect(f"class {i} cumulative", c["cumulative"], cumulative)
        expect(f"class {i} cumulative_relative", c["cumulative_relative"], float(Fraction(cumulative, n)))
    expect("total", cumulative, n)
    most = max(counts)
    expect("mode", got["mode"], [float((ends[i] + ends[i + 1]) / 2) for i in range(len(counts)) if counts[i] == most])
    table_mean = sum((ends[i] + ends[i + 1]) / 2 * counts[i] for i in range(len(counts))) / n
    expect("mean_from_table", got["mean_from_table"], float(table_mean))
    expect("mean", got["mean"], float(sum(values) / n))


def at_position(values, h):
    i = math.floor(h)
    return values[i - 1] + (h - i) * (values[i] - values[i - 1]) if h != i else values[i - 1]


def check_methods(where, values, got, faults):
    n = len(values)
    q1, _, q3 = textbook_quartiles(values)
    half = (n + 1) // 2
    want = {
        "textbook": [q1, q3],
        "inclusive": [at_position(values, 1 + Fraction(n - 1, 4)), at_position(values, 1 + Fraction(3 * (n - 1), 4))],
        "exclusive": [at_position(values, Fraction(n + 1, 4)), at_position(values, Fraction(3 * (n + 1), 4))] if n >= 3 else None,
        "hinges": [median(values[:half]), median(values[n - half:])],
    }
    for method, pair in want.items():
        expected = None if pair is None else [float(q) for q in pair]
        if got["methods"][method] != expected:
            faults.append(f"{where}: {method} is {got['methods'][method]}, not {expected}")


def mt19937_64(seed):
    """The standard's 64-bit Mersenne Twister, written from its parameters."""
    n, m, mask = 312, 156, (1 << 64) - 1
    state = [seed & mask]
    for i in range(1, n):
        state.append((6364136223846793005 * (state[-1] ^ (state[-1] >> 62)) + i) & mask)
    index = n
    while True:
        if index >= n:
            for i in range(n):
                x = (state[i] & ~((1 << 31) - 1) & mask) | (state[(i + 1) % n] & ((1 << 31) - 1))
                state[i] = state[(i + m) % n] ^ (x >> 1) ^ (0xB5026F5AA96619E9 if x & 1 else 0)
            index = 0
        y = state[index]
        index += 1
        y ^= (y >> 29) & 0x5555555555555555
        y ^= (y << 17) & 0x71D67FFFEDA60000
        y ^= (y << 37) & 0xFFF7EEE000000000
        y ^= y >> 43
        yield y & mask


def exact_tail(n, k, p, side):
    def counted(j):
        if side == "upper":
            return j >= k
        if side == "lower":
            return j <= k
        return abs(j - n * p) >= abs(k - n * p)
    return sum(math.comb(n, j) * p ** j * (1 - p) ** (n - j) for j in range(n + 1) if counted(j))


def check_coin(program, faults):
    cases = [(20, 15, "1/2", "upper"), (20, 15, "1/2", "both"), (10, 0, "1/6", "lower"), (30, 4, "0.3", "both"),
             (100, 60, "1/2", "upper"), (50, 12, "0.25", "lower"), (1000, 320, "0.3", "upper")]
    checked = 0
    for n, k, p_text, side in cases:
        p = Fraction(p_text)
        exact = exact_tail(n, k, p, side)
        for repeat in (1000, 100000):
            if n * repeat > 20_000_000:
                continue
            where = f"--coin {n},{k} --p {p_text} --side {side} --repeat {repeat}"
            got = run(program, "--coin", f"{n},{k}", "--p", p_text, "--side", side, "--repeat", str(repeat), "--json")
            checked += 1
            if abs(got["exact_probability"] - float(exact)) > 1e-12 or got["exact_probability"] != float(exact):
                faults.append(f"{where}: exact {got['exact_probability']}, not {float(exact)}")
            error = math.sqrt(float(exact * (1 - exact)) / repeat)
            if abs(got["simulated_probability"] - float(exact)) > 4 * error:
                faults.append(f"{where}: simulated {got['simulated_probability']} beyond 4 SE ({error}) of {float(exact)}")
            tail = sum(c for j, c in enumerate(got["counts"]) if (j >= k if side == "upper" else j <= k if side == "lower"
                                                                  else abs(j - n * p) >= abs(k - n * p)))
            if got["simulated_probability"] != float(Fraction(tail, repeat)) or sum(got["counts"]) != repeat:
                faults.append(f"{where}: simulated {got['simulated_probability']} is not its counts' {tail}/{repeat}")
            if got["rejected"] != (Fraction(tail, repeat) <= Fraction(1, 20)):
                faults.append(f"{where}: rejected is {got['rejected']}")
    # The documented stream: trial after trial, success when x · b < a · 2^64.
    for n, p_text, repeat, seed in [(20, "1/2", 50, 7), (10, "1/6", 40, 2025), (5, "0.35", 30, 18446744073709551615)]:
        p = Fraction(p_text)
        engine = mt19937_64(seed)
        counts = [0] * (n + 1)
        for _ in range(repeat):
            counts[sum(1 for _ in range(n) if next(engine) * p.denominator < p.numerator << 64)] += 1
        got = run(program, "--coin", f"{n},0", "--p", p_text, "--repeat", str(repeat), "--seed", str(seed), "--json")
        checked += 1
        if got["counts"] != counts:
            faults.append(f"--coin {n} --seed {seed}: counts {got['counts']}, not {counts}")
    return checked


def main():
    program = sys.argv[1]
    faults = []
    checked = 0
    # Every count from 1 to 13, where the methods part ways, then the table and random sets.
    first_values = "7.3 2.1 9.8 4.4 6.05 3.3 8.15 5.5 1.7 6.6 2.9 7.75 4.0".split()
    sets = [(f"{n} values", first_values[:n]) for n in range(1, 14)] + decimal_sets()
    with tempfile.TemporaryDirectory() as folder:
        for first in range(0, len(sets), 12):
            group = sets[first:first + 12]
            path = write_sheet(folder, first // 12 + 1, group)
            expected = [(name, sorted(Fraction(v) for v in values)) for name, values in group]
            summary = run(program, "--summary", "--json", "--methods", "--workbook", str(path), "--sheet", path.stem)
            for (name, values), got in zip(expected, summary["series"]):
                check_methods(f"{path.name} {name}", values, got, faults)
                checked += 1
            for histogram in (None, "0.5,0", "2.5,-1.25", "10"):
                args = ["--frequency", "--json", "--workbook", str(path), "--sheet", path.stem]
                if histogram:
                    args += ["--histogram", histogram]
                try:
                    got = run(program, *args)
                except RuntimeError as error:  # too many classes for a wide set: said, not drawn
                    if "多すぎる" not in str(error):
                        faults.append(str(error))
                    continue
                width = Fraction(repr(got["class_width"]))
                start = None
                if histogram:
                    parts = histogram.split(",")
                    width = Fraction(parts[0])
                    start = Fraction(parts[1]) if len(parts) > 1 else None
                extent = (min(v for _, values in expected for v in values), max(v for _, values in expected for v in values))
                for (name, values), series in zip(expected, got["series"]):
                    check_frequency(f"{path.name} {name} --histogram {histogram}", values, extent, width, start, series,
                                    faults)
                    checked += 1
    checked += check_coin(program, faults)
    for fault in faults[:50]:
        print(fault)
    print(f"{checked} cases checked, {len(faults)} faults")
    return 1 if faults or checked == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
