#!/usr/bin/env python3
"""Runs `hakohige --summary` and `hakohige --summary --json` on every sheet of
every workbook given (a folder stands for the .xlsx files in it) and checks
what comes out:

- the JSON parses strictly: no NaN or Infinity, no number past the doubles,
  well-formed UTF-8;
- the TSV keeps its layout: the header line, one line per present series
  (those of the JSON, with the same names once the escapes are undone), seven
  fields on every line;
- the exit code is 0, or 1 with nothing on standard output and one line of
  Japanese on standard error, the same for both forms;

and reports the largest peak memory (GNU time's %M) of all runs; with
--peak-mib N, a run that peaks above N MiB is a fault.

Usage: check_outputs.py [--may-be-absent] [--peak-mib N] PROGRAM PATH...
A PATH that does not exist fails the check; with --may-be-absent it skips it
(exit 77) unless the environment variable CI is "true".
"""

import json
import math
import os
import re
import subprocess
import sys
import tempfile
import threading
from concurrent.futures import ThreadPoolExecutor

TIME = "/usr/bin/time"
HEADER = "系列名\t個数\t最小値\t第１四分位数\t第２四分位数\t第３四分位数\t最大値"
JAPANESE = re.compile("[\u3040-\u30ff\u4e00-\u9fff\uff00-\uffef]")
TSV_ESCAPES = {"\\\\": "\\", "\\t": "\t", "\\n": "\n", "\\r": "\r"}
SKIPPED = 77
JOBS = 4  # sheets at once: a workbook of a thousand sheets runs the program two thousand times


class Fault(Exception):
    pass


def strict_json(data):
    def no_constant(name):
        raise Fault(f"JSON holds {name}")

    def finite(text):
        value = float(text)
        if not math.isfinite(value):
            raise Fault(f"JSON holds the number {text}, past the doubles")
        return value

    try:
        return json.loads(data.decode("utf-8"), parse_constant=no_constant, parse_float=finite)
    except UnicodeDecodeError as e:
        raise Fault(f"JSON is not UTF-8: {e}")
    except json.JSONDecodeError as e:
        raise Fault(f"not JSON: {e}")


def unescape_tsv(field):
    return re.sub(r"\\[\\tnr]", lambda m: TSV_ESCAPES[m.group(0)], field)


def check_tsv(data, series):
    try:
        text = data.decode("utf-8")
    except UnicodeDecodeError as e:
        raise Fault(f"TSV is not UTF-8: {e}")
    if not text.endswith("\n"):
        raise Fault("TSV does not end with a line break")
    lines = text[:-1].split("\n")
    if lines[0] != HEADER:
        raise Fault(f"TSV header is {lines[0]!r}")
    rows = lines[1:]
    if len(rows) != len(series):
        raise Fault(f"TSV has {len(rows)} series lines, the JSON {len(series)} series")
    for row, s in zip(rows, series):
        fields = row.split("\t")
        if len(fields) != 7:
            raise Fault(f"TSV line {row!r} has {len(fields)} fields")
        if unescape_tsv(fields[0]) != s["name"] or fields[1] != str(s["count"]):
            raise Fault(f"TSV line {row!r} is not the JSON's series {s['name']!r}")


def check_refusal(outcome):
    code, out, err = outcome[:3]
    if code != 1:
        raise Fault(f"exit code {code}: {err.decode('utf-8', 'replace').strip()}")
    if out:
        raise Fault("a refusal wrote to standard output")
    message = err.decode("utf-8", "replace")
    if message.count("\n") != 1 or not message.endswith("\n"):
        raise Fault(f"the message is not one line: {message!r}")
    if not message.startswith("hakohige: ") or not JAPANESE.search(message):
        raise Fault(f"the message is not Japanese: {message!r}")


class Checker:
    def __init__(self, program, scratch, peak_mib):
        self.program = program
        self.peak_limit_kib = peak_mib * 1024 if peak_mib else None
        self.scratch = scratch
        self.lock = threading.Lock()
        self.peak_kib = 0
        self.peak_of = ""
        self.books = self.sheets = self.refused = self.faults = 0

    def run(self, args, label):
        stats = os.path.join(self.scratch, f"time-{threading.get_ident()}.txt")
        command = [TIME, "-f", "%M", "-o", stats, self.program, *args]
        done = subprocess.run(command, capture_output=True, timeout=60)
        with open(stats, encoding="ascii") as f:
            kib = int(f.read().split()[-1])
        with self.lock:
            if kib > self.peak_kib:
                self.peak_kib, self.peak_of = kib, label
        if self.peak_limit_kib and kib > self.peak_limit_kib:
            self.fault(label, f"peak memory {kib / 1024:.1f} MiB, above {self.peak_limit_kib // 1024} MiB")
        return done.returncode, done.stdout, done.stderr

    def count(self, name):
        with self.lock:
            setattr(self, name, getattr(self, name) + 1)

    def fault(self, where, what):
        with self.lock:
            self.faults += 1
            print(f"FAULT {where}: {what}")

    def check_book(self, book):
        self.count("books")
        where = os.fsdecode(book)
        listing = self.run(["--sheets", "--workbook", book], where)
        if listing[0] != 0:
            self.count("refused")
            try:
                check_refusal(listing)
            except Fault as e:
                self.fault(where, f"--sheets: {e}")
            return
        sheets = listing[1].split(b"\n")[:-1]
        with ThreadPoolExecutor(JOBS) as pool:
            list(pool.map(lambda sheet: self.check_sheet(book, sheet, f"{where} / {sheet.decode('utf-8', 'replace')}"),
                          sheets))

    def check_sheet(self, book, sheet, where):
        self.count("sheets")
        base = ["--summary", "--workbook", book, "--sheet", sheet]
        tsv = self.run(base, f"--summary of {where}")
        as_json = self.run(base + ["--json"], f"--summary --json of {where}")
        try:
            if tsv[0] != as_json[0]:
                raise Fault(f"exit codes {tsv[0]} (TSV) and {as_json[0]} (JSON) differ")
            if tsv[0] != 0:
                self.count("refused")
                check_refusal(tsv)
                check_refusal(as_json)
                return
            summary = strict_json(as_json[1])
            check_tsv(tsv[1], summary["series"])
        except Fault as e:
            self.fault(where, e)


def workbooks(path):
    if not os.path.isdir(path):
        return [path]
    found = []
    for folder, _, files in os.walk(path):
        found += [os.path.join(folder, f) for f in files if f.endswith(b".xlsx")]
    return sorted(found)


def main():
    args = sys.argv[1:]
    may_be_absent = args[:1] == ["--may-be-absent"]
    args = args[1:] if may_be_absent else args
    peak_mib = None
    if args[:1] == ["--peak-mib"] and len(args) > 1:
        peak_mib = int(args[1])
        args = args[2:]
    if len(args) < 2:
        sys.exit(__doc__)
    program = args[0]
    paths = [os.fsencode(p) for p in args[1:]]
    missing = [p for p in paths if not os.path.exists(p)]
    if missing:
        names = ", ".join(os.fsdecode(p) for p in missing)
        if may_be_absent and os.environ.get("CI") != "true":
            print(f"skipped: {names} not found")
            return SKIPPED
        print(f"FAULT: {names} not found")
        return 1
    with tempfile.TemporaryDirectory() as scratch:
        checker = Checker(program, scratch, peak_mib)
        for path in paths:
            for book in workbooks(path):
                checker.check_book(book)
    c = checker
    print(f"{c.books} workbooks, {c.sheets} sheets, {c.refused} refusals, {c.faults} faults; "
          f"peak memory at most {c.peak_kib / 1024:.1f} MiB ({c.peak_of})")
    return 1 if c.faults else 0


if __name__ == "__main__":
    sys.exit(main())
