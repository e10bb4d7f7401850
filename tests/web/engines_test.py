#!/usr/bin/python3
"""The page's main path in each engine the class uses, tapped: Chromium
as a phone (a mobile viewport, a touch screen), WebKitGTK (the nearest
here to an iPad's Safari) and Firefox ESR, at the sizes of the devices
they stand for.

Usage: engines_test.py BUILD_DIR (WebKitGTK needs a display: xvfb-run).
An engine that is not installed is skipped, saying why; with CI=true it
fails instead. Screenshots are kept in BUILD_DIR/web-test/.
"""

import base64
import functools
import os
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import browser  # noqa: E402
from browser import build_dir, serve  # noqa: E402
from engines import START, absent  # noqa: E402

BUILD = build_dir()
SITE = BUILD / "web"
CASES = BUILD / "tests" / "cases"
SHOTS = BUILD / "web-test"
DESKTOP = BUILD / "app" / "hakohige"
CSV = "data1-sjis.csv"  # Shift_JIS, as Windows writes it: the engine's own text decoder

# Each engine at the size of a device it stands for.
ENGINES = (("chromium", 390, 844), ("webkit", 1024, 768), ("firefox", 1366, 768))


desktop_svg = functools.partial(browser.desktop_svg, DESKTOP)


DROP = """
    const [name, data] = arguments;
    const bytes = Uint8Array.from(atob(data), (c) => c.charCodeAt(0));
    const transfer = new DataTransfer();
    transfer.items.add(new File([bytes], name));
    for (const type of ['dragover', 'drop']) {
      document.body.dispatchEvent(new DragEvent(type, {bubbles: true, cancelable: true, dataTransfer: transfer}));
    }
"""
CHOOSE_SHEET = ("const c = document.getElementById('Combo1'); c.value = arguments[0];"
                " c.dispatchEvent(new Event('change'));")
WAIT = ("return new Promise((done) => { const end = Date.now() + 10000;"
        " const poll = () => { const ok = (() => { %s })(); if (ok || Date.now() > end) done(ok); else setTimeout(poll, 20); };"
        " poll(); });")
TABLE = ("return [...document.querySelectorAll('#Picture2 .readable tr')]"
         ".map((r) => [...r.cells].map((c) => c.textContent))")


class EnginesTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        SHOTS.mkdir(parents=True, exist_ok=True)
        cls.server, cls.origin = serve(SITE)
        cls.expected = {
            "サンプル": desktop_svg("サンプル"),
            "データ２": desktop_svg("データ２"),
            CSV: desktop_svg("data1-sjis", CASES / CSV),
            "statistics": desktop_svg("サンプル", extras=("--view", "statistics")),
            "horizontal": desktop_svg("サンプル", extras=("--view", "horizontal")),
            "quartiles": desktop_svg("サンプル", extras=("--view", "quartiles")),
        }

    @classmethod
    def tearDownClass(cls):
        cls.server.shutdown()

    def stages(self, page):
        for button in ("Command2", "Command3", "Command4"):
            page.click(button)
        self.assertEqual(page.js("return window.hakohige.view().state"), "Plotted")

    def main_path(self, page, engine, width, height):
        page.open(self.origin + "/")
        self.assertEqual(page.js("return document.title"), "１７．データの分析　　　by Quorlin")
        self.stages(page)
        self.assertEqual(page.js("return window.hakohige.exportSvg(0)"), self.expected["サンプル"])
        # The numbers of the table, as the page shows them to a reader too.
        self.assertEqual(page.js(TABLE)[1], ["最大値", "47", "46", "45"])
        self.assertEqual(page.js(TABLE)[3], ["第２四分位数", "38", "29", "34.5"])
        page.screenshot(SHOTS / f"engine-{engine}-{width}x{height}.png")
        # The three views, from the figure's menu.
        for view, caption in (("statistics", "統計量の一覧…"), ("horizontal", "横向きの箱ひげ図…"),
                              ("quartiles", "四分位数の求め方…")):
            with self.subTest(view=view):
                page.click("Picture2-menu")
                item = page.js("const item = [...document.querySelectorAll('#menu button')]"
                               ".find((b) => b.textContent === arguments[0]); item.id = 'menu-item'; return !!item;",
                               caption)
                self.assertTrue(item)
                page.click("menu-item")
                self.assertTrue(page.js(WAIT % "return document.getElementById('view').open;"))
                self.assertEqual(page.js("return window.hakohige.teachingView().saved"), self.expected[view])
                page.click("view-close")
        # Another sheet of the bundled workbook, from the sheet list.
        page.js(CHOOSE_SHEET, "データ２")
        self.stages(page)
        self.assertEqual(page.js("return window.hakohige.exportSvg(0)"), self.expected["データ２"])
        # A CSV dropped onto the page, its one sheet chosen from the list.
        page.js(DROP, CSV, base64.b64encode((CASES / CSV).read_bytes()).decode())
        self.assertTrue(page.js(WAIT % "return document.getElementById('Combo1').options.length === 2;"))
        page.js(CHOOSE_SHEET, "data1-sjis")
        self.stages(page)
        self.assertEqual(page.js("return window.hakohige.exportSvg(0)"), self.expected[CSV])

    def test_main_path_in_each_engine(self):
        for engine, width, height in ENGINES:
            with self.subTest(engine=engine):
                why = absent(engine)
                if why:
                    if os.environ.get("CI") == "true":
                        self.fail(f"{engine}: {why}")
                    self.skipTest(f"{engine}: {why}")
                page = START[engine](width, height)
                try:
                    self.main_path(page, engine, width, height)
                finally:
                    page.quit()


if __name__ == "__main__":
    result = unittest.main(verbosity=2, exit=False).result
    failed = len(result.failures) + len(result.errors)
    print(f"{result.testsRun - failed} passed, {failed} failed, {len(result.skipped)} skipped")
    sys.exit(1 if failed else 0)
