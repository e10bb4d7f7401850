#!/usr/bin/python3
"""発表用の表示 in headless Chromium: F5 over the page, the figures laid out
for the viewport, the digits' height measured from the glyphs the page
draws, ①②③ by their keys, the figures' menu and a teaching view over it;
and the form's sheet choices whole at the class's screens.

Usage: presentation_test.py BUILD_DIR (screenshots in BUILD_DIR/web-test/)
"""

import base64
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from browser import PageCase, build_dir  # noqa: E402
from selenium.webdriver.common.action_chains import ActionChains  # noqa: E402

BUILD = build_dir()
SITE = BUILD / "web"
SHOTS = BUILD / "web-test"

# Twelve classes of thirty scores out of 100: medians and quartiles of
# whole scores, halves among them.
TWELVE = "12クラスの得点," + ",".join(f"{k}組" for k in range(1, 13)) + "\n" + "".join(
    "," + ",".join(str(20 + (row * 7 + k * 13 + row * k) % 81) for k in range(12)) + "\n" for row in range(30))

# The height of a digit's glyph as the page draws the numbers of the
# presentation's table: the ink of "0" to "9" in the text's own font.
DIGIT_HEIGHTS = """
const canvas = document.createElement('canvas').getContext('2d');
const heights = [];
for (const text of document.querySelectorAll('#presentation .surface:not(.hidden) svg text')) {
  if (!/^-?[0-9.]+$/.test(text.textContent.trim())) continue;
  const style = getComputedStyle(text);
  // Measured ten times larger: the ink's box comes in whole pixels.
  canvas.font = `${parseFloat(style.fontSize) * 10}px ${style.fontFamily}`;
  const ink = canvas.measureText('0123456789');
  const scale = text.getScreenCTM().d;
  heights.push((ink.actualBoundingBoxAscent + ink.actualBoundingBoxDescent) / 10 * scale);
}
return heights;
"""


class PresentationTest(PageCase):
    site, shots, window = SITE, SHOTS, (1024, 768)

    def setUp(self):
        self.browser.resize(1024, 768)
        self.browser.open(self.origin + "/")

    def presenting(self):
        return self.js("return !document.getElementById('presentation').hidden")

    def table_columns(self):
        """The vertical lines across the presentation's table."""
        return self.js(
            "const svg = document.querySelector('#presentation .surface svg');"
            "return [...svg.querySelectorAll('g[clip-path] rect')].filter((r) => r.width.baseVal.value <= 3"
            " && r.height.baseVal.value > svg.height.baseVal.value / 2).length;")

    def test_fills_the_viewport_with_the_stages_by_their_keys(self):
        self.browser.keys("\ue035")  # F5
        self.assertTrue(self.presenting())
        self.assertEqual(self.js("return window.hakohige.view().state"), "Fresh")
        for key, state in (("1", "Loaded"), ("2", "Summarised"), ("3", "Plotted")):
            self.browser.keys(key)
            self.assertEqual(self.js("return window.hakohige.view().state"), state)
        self.assertIn("架空のデータ", self.js("return document.querySelector('.presentation-title').textContent"))
        # Three series, three columns: four lines across the table.
        self.assertEqual(self.table_columns(), 4)
        # The numbers as text for a screen reader, as the form's figures carry them.
        self.assertIn("47", self.js("return document.querySelector('#presentation .surface .readable table').textContent"))
        for width, height in ((1024, 768), (1920, 1080)):
            self.browser.resize(width, height)
            heights = self.js(DIGIT_HEIGHTS)
            self.assertGreaterEqual(len(heights), 15 + 5)  # the table's numbers and the axis's labels
            self.assertGreaterEqual(min(heights), 0.03 * height, (width, height))
            box = self.js("return document.querySelectorAll('#presentation .surface')[1].getBoundingClientRect().toJSON()")
            self.assertGreater(box["bottom"], 0.97 * height)
            self.assertGreater(box["width"], 0.95 * width)
            self.browser.driver.save_screenshot(str(SHOTS / f"presentation-3-{width}x{height}.png"))
        self.browser.keys("\ue00c")  # Esc
        self.assertFalse(self.presenting())
        self.assertTrue(self.js("return document.activeElement.id === 'Command2'"))

    def test_twelve_series_take_twelve_columns(self):
        self.browser.drop_file("十二組.csv", base64.b64encode(TWELVE.encode()).decode())
        self.browser.wait_for("return document.getElementById('workbook-name').textContent.includes('十二組')")
        self.js("window.hakohige.presentation()")
        for key in "123":
            self.browser.keys(key)
        self.assertEqual(self.js("return window.hakohige.view().state"), "Plotted")
        self.assertEqual(self.table_columns(), 13)
        self.assertTrue(any(".5" in n for n in self.js(
            "return [...document.querySelectorAll('#presentation .surface svg text')].map((t) => t.textContent)")))
        self.assertGreaterEqual(min(self.js(DIGIT_HEIGHTS)), 0.03 * 768)
        self.browser.driver.save_screenshot(str(SHOTS / "presentation-12-1024x768.png"))

    def test_the_figures_menu_and_a_teaching_view_work_there(self):
        self.browser.keys("\ue035")
        for key in "123":
            self.browser.keys(key)
        plot = self.browser.driver.find_elements("css selector", "#presentation .surface")[1]
        plot_svg = "return document.querySelectorAll('#presentation .surface')[1].innerHTML"
        without_means = self.js(plot_svg)
        ActionChains(self.browser.driver).context_click(plot).perform()
        self.assertFalse(self.js("return document.getElementById('menu').hidden"))
        self.browser.menu_item("平均値を表示").click()
        self.assertTrue(self.js("return window.hakohige.view().extras.mean"))
        self.assertNotEqual(self.js(plot_svg), without_means)
        ActionChains(self.browser.driver).context_click(plot).perform()
        self.browser.menu_item("横向きの箱ひげ図…").click()
        self.assertTrue(self.js("return document.getElementById('view').open"))
        self.assertTrue(self.presenting())
        self.browser.driver.save_screenshot(str(SHOTS / "presentation-view-1024x768.png"))
        self.browser.keys("\ue00c")  # Esc closes the view first
        self.assertFalse(self.js("return document.getElementById('view').open"))
        self.assertTrue(self.presenting())

    def test_the_forms_sheet_choices_are_never_cut(self):
        # The form itself at the class's screens: each choice's caption
        # whole (or its distinguishing part) at 9 pixels or more, inside
        # its button.
        for width, height in ((1024, 768), (1366, 768), (1920, 1080)):
            self.browser.resize(width, height)
            options = self.js(
                "const scale = document.getElementById('form').getBoundingClientRect().width"
                " / document.getElementById('form').offsetWidth;"
                "return [...document.querySelectorAll('.option:not(.skip-missing)')].map((l) =>"
                " [l.textContent, parseFloat(getComputedStyle(l).fontSize) * scale, l.scrollWidth <= l.clientWidth]);")
            for (text, pixels, inside), name in zip(options, ["サンプル", "データ１", "データ２", "データ３", "データ４", "データ５"]):
                self.assertIn(text, (name, name[-1]), (width, height))
                self.assertGreaterEqual(pixels, 9 - 1e-6, (width, height, text))
                self.assertTrue(inside, (width, height, text))


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0]], verbosity=2)
