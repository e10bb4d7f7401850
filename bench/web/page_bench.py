#!/usr/bin/python3
"""Times the browser edition in headless Chromium over 127.0.0.1.

Usage: page_bench.py BUILD_DIR [RUNS]

- page ready: from the start of navigation to the first frame painted with
  the form, each run in a fresh browser profile with the cache off (cold);
- the warm-up: when the page, idle after its first frame, has run the
  stages on the bundled workbook in the engine's scratch form;
- ① + ② + ③ on a full sheet (12 series of 500 values, 満杯.xlsx of the case
  fixtures), the first in that browser after the warm-up: the three
  handlers in the page, and up to the next frame; and, in another browser,
  the handlers the moment the form is ready, before the warm-up;
- ①, ② and ③ one by one on the same sheet, and page ready, with the
  processor slowed by Chromium's CPU throttling (CDP
  Emulation.setCPUThrottlingRate) 4 and 6 times, as on a cheap Chromebook:
  each stage's handler and up to the frame after it; the goals are each
  stage within one frame (16 ms) at 6×, the page ready within 100 ms at 4×;
- the site folder, each file compressed with gzip -9 as a server sends it.
Prints the median and the range of the runs.
"""

import gzip
import statistics
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tests" / "web"))
from browser import Browser, serve  # noqa: E402

BUILD = Path(sys.argv[1] if len(sys.argv) > 1 else "build").resolve()
RUNS = int(sys.argv[2]) if len(sys.argv) > 2 else 7
SITE = BUILD / "web"
FULL = BUILD / "tests" / "cases" / "満杯.xlsx"

# The form stays hidden until the page has laid it out, so the first
# contentful paint is the first frame with the form. Answers that paint, the
# moment the form was shown (the mark hakohige-shown; a page that shows it
# only once usable has none) and the moment it took input (hakohige-ready).
READY = """
const done = arguments[0];
const wait = () => {
  if (!window.hakohige) return setTimeout(wait, 5);
  window.hakohige.ready.then(() => {
    const mark = (name) => { const entry = performance.getEntriesByName(name)[0]; return entry ? entry.startTime : null; };
    const usable = mark('hakohige-ready');
    const shown = mark('hakohige-shown') ?? usable;
    const paint = () => {
      const entry = performance.getEntriesByName('first-contentful-paint')[0];
      if (!entry) return requestAnimationFrame(paint);
      done([entry.startTime, shown, usable]);
    };
    paint();
  });
};
wait();
"""

WARM = """
const done = arguments[0];
window.hakohige.warm.then(() => done(performance.now()));
"""

# The user's first ① + ② + ③ on the full sheet, once the page has warmed up;
# ① on a chosen workbook runs at once inside the click.
STAGES = """
const [bytes, done] = arguments;
window.hakohige.useWorkbookBytes('満杯.xlsx', Uint8Array.from(atob(bytes), (c) => c.charCodeAt(0)));
document.querySelector('#Option10').click();
const start = performance.now();
for (const id of ['Command2', 'Command3', 'Command4']) document.getElementById(id).click();
const handlers = performance.now() - start;
requestAnimationFrame(() => requestAnimationFrame(() => done([handlers, performance.now() - start,
  window.hakohige.view().state])));
"""


# The same the moment the form is ready, before the page has warmed up: what
# the warm-up saves.
STAGES_COLD = """
const [bytes, done] = arguments;
window.hakohige.ready.then(() => {
""" + STAGES.split("\n", 2)[2] + """
});
"""


# ①, ② and ③ one at a time, each followed by the frame it makes.
STEPS = """
const [bytes, done] = arguments;
window.hakohige.useWorkbookBytes('満杯.xlsx', Uint8Array.from(atob(bytes), (c) => c.charCodeAt(0)));
document.querySelector('#Option10').click();
const times = [];
const step = (ids) => {
  if (ids.length === 0) return done([times, window.hakohige.view().state]);
  const start = performance.now();
  document.getElementById(ids[0]).click();
  const handler = performance.now() - start;
  requestAnimationFrame(() => requestAnimationFrame(() => {
    times.push([handler, performance.now() - start]);
    step(ids.slice(1));
  }));
};
step(['Command2', 'Command3', 'Command4']);
"""

RATES = (4, 6)
STAGE_NAMES = ("①", "②", "③")


def throttled(rates, full, origin):
    """Page ready and each stage at each slow-down, a fresh browser a run."""
    ready = {rate: [] for rate in rates}
    stages = {(rate, name): ([], []) for rate in rates for name in STAGE_NAMES}
    for _ in range(RUNS):
        for rate in rates:
            browser = Browser(1366, 768)
            try:
                browser.driver.execute_cdp_cmd("Emulation.setCPUThrottlingRate", {"rate": rate})
                browser.driver.get(origin + "/")
                painted_at, _, _ = browser.driver.execute_async_script(READY)
                ready[rate].append(painted_at)
                browser.driver.execute_async_script(WARM)
                times, state = browser.driver.execute_async_script(STEPS, full)
                assert state == "Plotted", state
                for name, (handler, frame) in zip(STAGE_NAMES, times):
                    stages[(rate, name)][0].append(handler)
                    stages[(rate, name)][1].append(frame)
            finally:
                browser.quit()
    return ready, stages


def summary(name, values, unit="ms"):
    return f"{name}: median {statistics.median(values):.1f} {unit} (min {min(values):.1f}, max {max(values):.1f}, n={len(values)})"


def main():
    import base64
    server, origin = serve(SITE)
    full = base64.b64encode(FULL.read_bytes()).decode()
    ready, warm, handlers, painted, cold = [], [], [], [], []
    try:
        for _ in range(RUNS):
            browser = Browser(1366, 768)  # a fresh profile: nothing cached
            try:
                browser.driver.get(origin + "/")
                painted_at, shown_at, _ = browser.driver.execute_async_script(READY)
                assert painted_at >= shown_at, (painted_at, shown_at)  # nothing painted before the form
                ready.append(painted_at)
                warm.append(browser.driver.execute_async_script(WARM))
                h, p, state = browser.driver.execute_async_script(STAGES, full)
                assert state == "Plotted", state
                handlers.append(h)
                painted.append(p)
            finally:
                browser.quit()
            browser = Browser(1366, 768)
            try:
                browser.driver.get(origin + "/")
                h, p, state = browser.driver.execute_async_script(STAGES_COLD, full)
                assert state == "Plotted", state
                cold.append(h)
            finally:
                browser.quit()
        slow_ready, slow_stages = throttled(RATES, full, origin)
    finally:
        server.shutdown()
    print(summary("page ready (cold cache, first frame with the form)", ready))
    print(summary("warm-up done (after the start of navigation)", warm))
    print(summary("① + ② + ③ on 12 × 500, handlers", handlers))
    print(summary("① + ② + ③ on 12 × 500, to the next frame", painted))
    print(summary("① + ② + ③ on 12 × 500, handlers, at once after ready (not warmed up)", cold))
    for rate in RATES:
        print(summary(f"page ready at {rate}× slower (goal at 4×: 100 ms)", slow_ready[rate]))
        for name in STAGE_NAMES:
            handler, frame = slow_stages[(rate, name)]
            print(summary(f"{name} at {rate}× slower, handler (goal at 6×: 16 ms)", handler))
            print(summary(f"{name} at {rate}× slower, to the frame after it", frame))
    total = 0
    for file in sorted(SITE.iterdir()):
        size = len(gzip.compress(file.read_bytes(), 9))
        total += size
        print(f"  {file.name}: {file.stat().st_size} bytes, {size} gzip -9")
    print(f"site folder: {total} bytes gzip -9 ({total / 1048576:.2f} MiB)")


if __name__ == "__main__":
    main()
