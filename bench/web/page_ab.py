#!/usr/bin/python3
"""Two builds of the page side by side, by turns, with the processor slowed
as page_bench.py slows it: page ready (the first frame with the form) at 1×,
4× and 6×, and when the form takes input at 4×; ①, ② and ③ one by one at
6× (each handler, and up to the frame after it), or at each rate of RATES.

Usage: page_ab.py BEFORE_BUILD_DIR AFTER_BUILD_DIR [ROUNDS [RATES]]
(RATES the slow-downs of the stages, comma-separated: 6 unless told.)

Each round opens a fresh browser for each build and rate, so that a change
of the machine's load falls on both alike. Prints the medians of each and
their ratio, after ÷ before.
"""

import base64
import statistics
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tests" / "web"))
from browser import Browser, serve  # noqa: E402
# page_bench reads its own arguments as it is imported.
arguments, sys.argv = sys.argv, sys.argv[:1]
from page_bench import READY, STAGE_NAMES, STEPS, WARM  # noqa: E402
sys.argv = arguments

STAGE_RATES = tuple(int(rate) for rate in sys.argv[4].split(",")) if len(sys.argv) > 4 else (6,)
READY_RATES = (1, 4, 6)
FIGURES = tuple(f"page ready at {rate}×" for rate in READY_RATES) + ("form takes input at 4×",) + tuple(
    f"{name} at {rate}×, {part}" for rate in STAGE_RATES for name in STAGE_NAMES
                                        for part in ("handler", "to the frame after it"))


def one_round(origin, full, into):
    for rate in sorted({*READY_RATES, *STAGE_RATES}):
        browser = Browser(1366, 768)
        try:
            browser.driver.execute_cdp_cmd("Emulation.setCPUThrottlingRate", {"rate": rate})
            browser.driver.get(origin + "/")
            painted_at, _, usable_at = browser.driver.execute_async_script(READY)
            into[f"page ready at {rate}×"].append(painted_at)
            if rate == 4:
                into["form takes input at 4×"].append(usable_at)
            if rate not in STAGE_RATES:
                continue
            browser.driver.execute_async_script(WARM)
            times, state = browser.driver.execute_async_script(STEPS, full)
            assert state == "Plotted", state
            for name, (handler, frame) in zip(STAGE_NAMES, times):
                into[f"{name} at {rate}×, handler"].append(handler)
                into[f"{name} at {rate}×, to the frame after it"].append(frame)
        finally:
            browser.quit()


def main():
    builds = [Path(arg).resolve() for arg in sys.argv[1:3]]
    rounds = int(sys.argv[3]) if len(sys.argv) > 3 else 9
    full = base64.b64encode((builds[0] / "tests" / "cases" / "満杯.xlsx").read_bytes()).decode()
    served = [serve(build / "web") for build in builds]
    results = [{figure: [] for figure in FIGURES} for _ in builds]
    try:
        for _ in range(rounds):
            for (_, origin), into in zip(served, results):
                one_round(origin, full, into)
    finally:
        for server, _ in served:
            server.shutdown()
    before, after = results
    for figure in FIGURES:
        b, a = statistics.median(before[figure]), statistics.median(after[figure])
        print(f"{figure}: {b:.1f} → {a:.1f} ms (after ÷ before {a / b:.2f}; n={rounds})")


if __name__ == "__main__":
    main()
