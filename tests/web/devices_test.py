#!/usr/bin/python3
"""The page on the devices a class has: phones and tablets (Chromium's
mobile viewport and touch emulation), and the page installed as an app.

Usage: devices_test.py BUILD_DIR
Screenshots are kept in BUILD_DIR/web-test/.
"""

import json
import struct
import sys
import unittest
import urllib.request
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import os  # noqa: E402

from browser import PageCase, build_dir, lan_address, serve  # noqa: E402

BUILD = build_dir()
SITE = BUILD / "web"
SHOTS = BUILD / "web-test"

# Every control a finger may need, with the box that takes its touch: a
# radio button or a check box is its label, which the whole of takes it.
CONTROL_BOXES = """
    const boxes = [];
    const seen = (e) => e.getClientRects().length > 0 && getComputedStyle(e).visibility !== 'hidden';
    for (const e of document.querySelectorAll(arguments[0])) {
      if (!seen(e)) continue;
      const target = e.matches('input') && e.closest('label') ? e.closest('label') : e;
      const b = target.getBoundingClientRect();
      boxes.push([e.id || target.textContent.trim().slice(0, 12) || e.outerHTML.slice(0, 40),
                  b.left, b.top, b.width, b.height]);
    }
    return boxes;
"""
FORM_CONTROLS = "#form button, #form select, #form input"


class DevicesTest(PageCase):
    site, shots = SITE, SHOTS

    def tearDown(self):
        self.browser.emulate(1366, 768, mobile=False, touch=False)
        self.browser.resize(1366, 768)

    def element(self, element_id):
        return self.browser.driver.find_element("id", element_id)

    def tap(self, element_id):
        self.browser.tap_element(self.element(element_id))

    def state(self):
        return self.js("return window.hakohige.view().state")

    def assert_finger_wide(self, selector):
        small = [box for box in self.js(CONTROL_BOXES, selector) if box[3] < 44 or box[4] < 44]
        self.assertEqual(small, [])

    def test_phones_and_tablets_stack_the_page_with_controls_a_finger_wide(self):
        for width, height in ((390, 844), (844, 390), (810, 1080), (1024, 768)):
            with self.subTest(size=f"{width}x{height}"):
                self.browser.emulate(width, height)
                self.browser.open(self.origin + "/")
                # Laid out in the viewport the device has, nothing cropped.
                self.assertEqual(self.js("return [document.documentElement.clientWidth,"
                                         " document.documentElement.scrollWidth]"), [width, width])
                for button in ("Command2", "Command3", "Command4"):
                    self.tap(button)
                self.assertEqual(self.state(), "Plotted")
                self.assert_finger_wide(FORM_CONTROLS)
                bar, table, plot = (self.js("const b = document.querySelector(arguments[0]).getBoundingClientRect();"
                                            " return [b.left, b.top, b.right, b.bottom];", s)
                                    for s in (".touch-bar", "#Picture2", "#Picture3"))
                self.assertLess(table[3], plot[1] + 1)
                self.assertLessEqual(plot[2], width)
                if height > width:
                    # Portrait: the bar, the table, the plot, each the full width.
                    self.assertLessEqual(bar[3], table[1])
                    for box in (table, plot):
                        self.assertGreater(box[2] - box[0], width - 20)
                else:
                    self.assertLessEqual(bar[2], table[0])
                # A tap on the first column shows its numbers; the figure's
                # menu, its items a finger wide too, switches the mean on.
                middle = self.js("return window.hakohige.columnMiddle(3, 0)")
                self.browser.touch(middle[0], middle[1])
                tooltip = self.element("tooltip")
                self.assertTrue(tooltip.text.startswith("1班\n個数：9"), tooltip.text)
                self.tap("Picture3-menu")
                self.assert_finger_wide("#menu button")
                self.browser.tap_element(self.browser.menu_item("平均値を表示"))
                self.assertTrue(self.js("return window.hakohige.view().extras.mean"))
                self.js("window.scrollTo(0, 0)")
                self.browser.driver.save_screenshot(str(SHOTS / f"page-touch-{width}x{height}.png"))
                # A teaching view's switches, entries and buttons too.
                self.tap("Picture3-menu")
                self.browser.tap_element(self.browser.menu_item("横向きの箱ひげ図…"))
                self.browser.wait_for("return document.getElementById('view').open")
                self.assert_finger_wide("#view button, #view select, #view input")
                self.browser.driver.save_screenshot(str(SHOTS / f"page-touch-view-{width}x{height}.png"))
                self.tap("view-close")

    def test_a_tablet_given_a_touchpad_goes_back_to_the_form(self):
        self.browser.open(self.origin + "/")
        order = "return [...document.querySelectorAll('#form > *')].map((e) => e.id)"
        form_order = self.js(order)
        self.browser.emulate(1024, 768)
        self.browser.wait_for("return document.getElementById('form').classList.contains('touch')")
        self.tap("Command2")
        self.browser.emulate(1024, 768, mobile=False, touch=False)
        self.browser.wait_for("return !document.getElementById('form').classList.contains('touch')")
        # Every control back in its place and in the layout table's tab order.
        self.assertEqual(self.js(order), form_order)
        self.assertEqual(self.state(), "Loaded")
        self.assertAlmostEqual(self.js("return document.getElementById('form').getBoundingClientRect().width"),
                               1024, delta=1)

    def test_a_phone_without_touch_fits_the_whole_form(self):
        self.browser.emulate(390, 844, touch=False)
        self.browser.open(self.origin + "/")
        box = self.js("const b = document.getElementById('form').getBoundingClientRect();"
                      " return [b.left, b.top, b.right, b.bottom];")
        self.assertGreaterEqual(box[0], 0)
        self.assertLessEqual(box[2], 390.5)
        self.assertAlmostEqual(box[2] - box[0], 390, delta=1)
        # What is under ①'s middle is ① itself, and a click there loads.
        hit = self.js("const b = document.getElementById('Command2').getBoundingClientRect();"
                      " return document.elementFromPoint(b.left + b.width / 2, b.top + b.height / 2).id;")
        self.assertEqual(hit, "Command2")
        self.element("Command2").click()
        self.assertEqual(self.state(), "Loaded")

    def test_the_paste_field_reads_what_ctrl_v_reads(self):
        self.browser.emulate(810, 1080)
        self.browser.open(self.origin + "/")
        paste = """
            const [html, plain] = arguments;
            const data = new DataTransfer();
            if (html) data.setData('text/html', html);
            data.setData('text/plain', plain);
            document.getElementById('paste-field').dispatchEvent(
              new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true }));
            return window.hakohige.view();
        """
        self.tap("paste")
        self.assertTrue(self.js("return document.getElementById('paste-dialog').open"))
        self.assert_finger_wide("#paste-dialog button, #paste-dialog textarea")
        self.browser.driver.save_screenshot(str(SHOTS / "page-paste-810x1080.png"))
        view = self.js(paste, "<table><tr><td>点</td></tr><tr><td>7</td></tr><tr><td>9</td></tr></table>", "x")
        self.assertEqual((view["state"], view["label1"]["caption"]), ("Loaded", "貼り付けたデータ"))
        self.assertFalse(self.js("return document.getElementById('paste-dialog').open"))
        self.tap("Command3")
        self.assertEqual([(s["name"], s["count"]) for s in self.js("return window.hakohige.view().summary")],
                         [("点", 2)])
        # Typed in, or pasted where the browser gives no clipboard event: 読み込む.
        self.tap("paste")
        self.js("document.getElementById('paste-field').value = arguments[0]", "A\tB\n1\t4\n2\t5\n")
        self.tap("paste-read")
        self.tap("Command3")
        self.assertEqual([s["name"] for s in self.js("return window.hakohige.view().summary")], ["A", "B"])
        # Nothing to read says so, as Ctrl+V does, and keeps what is shown.
        self.tap("paste")
        self.js(paste, "", "")
        self.browser.wait_for("return document.getElementById('message').open")
        self.assertIn("クリップボードに貼り付けられる表がありません", self.element("message-text").text)
        self.assertEqual(self.state(), "Summarised")

    def test_installable_as_an_app_that_opens_offline(self):
        server, origin = serve(SITE)
        try:
            self.browser.open(origin + "/")
            self.assertTrue(self.browser.driver.execute_async_script("window.hakohige.offline.then(arguments[0])"))
            self.assertEqual(self.browser.driver.execute_cdp_cmd("Page.getInstallabilityErrors", {}),
                             {"installabilityErrors": []})
            manifest = json.loads(self.browser.driver.execute_cdp_cmd("Page.getAppManifest", {})["data"])
            self.assertEqual((manifest["short_name"], manifest["display"], manifest["start_url"]),
                             ("箱ひげ", "standalone", "./"))
            # Each PNG of the size it says it is, and the iPad's icon.
            pngs = {icon["src"]: icon["sizes"] for icon in manifest["icons"] if icon["type"] == "image/png"}
            pngs["apple-touch-icon.png"] = "180x180"
            self.assertIn("maskable", [icon.get("purpose") for icon in manifest["icons"]])
            for name, sizes in pngs.items():
                with urllib.request.urlopen(f"{origin}/{name}") as response:
                    png = response.read()
                self.assertEqual("%dx%d" % struct.unpack(">II", png[16:24]), sizes, name)
        finally:
            server.shutdown()
            server.server_close()
        # Opened again without a network: the page, its manifest and icons.
        self.browser.open(origin + "/")
        fetched = self.browser.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            const names = ['manifest.webmanifest', 'icon-192.png', 'icon-512.png', 'apple-touch-icon.png'];
            Promise.all(names.map((n) => fetch(n).then((r) => r.ok, () => false))).then(done);
        """)
        self.assertEqual(fetched, [True, True, True, True])
        self.assertEqual(self.state(), "Fresh")

    def test_served_by_plain_http_from_another_computer_says_what_is_missing(self):
        address = lan_address()
        if address is None:
            if os.environ.get("CI") == "true":
                self.fail("no address besides the loopback to serve the page on")
            self.skipTest("this machine has no address besides the loopback")
        server, origin = serve(SITE, address)
        try:
            self.browser.open(origin + "/")
            self.assertFalse(self.js("return window.isSecureContext"))
            self.assertFalse(self.browser.driver.execute_async_script("window.hakohige.offline.then(arguments[0])"))
            note = self.element("connection-note")
            self.assertTrue(note.is_displayed())
            self.assertTrue(note.text.startswith("この接続は https ではないため、オフラインで使う機能と"), note.text)
            self.assertFalse(self.js("return !!navigator.serviceWorker && !!navigator.serviceWorker.controller"))
            self.element("Command2").click()
            self.element("Command3").click()
            self.browser.context_click("Picture2")
            self.browser.menu_item("コピー").click()
            self.browser.wait_for("return document.getElementById('message').open")
            told = self.element("message-text").text
            self.assertTrue(told.startswith("この接続は https ではないため、ブラウザーがクリップボードへのコピーを許しません。"
                                            "「画像として保存（PNG）」をお使いください。"), told)
            self.assertNotIn("このブラウザでは", told)
            self.browser.driver.save_screenshot(str(SHOTS / "page-plain-http-1366x768.png"))
        finally:
            server.shutdown()
            server.server_close()

    def test_figures_carry_their_numbers_as_text_for_a_screen_reader(self):
        self.browser.open(self.origin + "/")
        for button in ("Command2", "Command3", "Command4"):
            self.element(button).click()
        self.assertIsNone(self.js("return document.querySelector('[role=application]')"))
        self.assertEqual(self.js("return [...document.querySelectorAll('.figure-menu')].map((b) => b.ariaLabel)"),
                         ["図のメニュー", "図のメニュー"])
        rows = "return [...document.querySelectorAll(arguments[0] + ' .readable tr')]" \
               ".map((r) => [...r.cells].map((c) => c.textContent))"
        self.assertEqual(self.js(rows, "#Picture2"), [
            ["(点)", "1班", "2班", "3班"],
            ["最大値", "47", "46", "45"],
            ["第３四分位数", "43", "35", "37"],
            ["第２四分位数", "38", "29", "34.5"],
            ["第１四分位数", "31", "24", "32"],
            ["最小値", "25", "12", "30"],
        ])
        plot = self.js("return [...document.querySelectorAll('#Picture3 .readable li')].map((li) => li.textContent)")
        self.assertEqual(plot[2], "3班：最大値 45、第３四分位数 37、第２四分位数 34.5、第１四分位数 32、最小値 30")
        self.assertEqual(len(plot), 3)
        # Out of sight, and the drawings left to the text.
        self.assertEqual(self.js("return [...document.querySelectorAll('.readable')]"
                                 ".map((e) => e.offsetWidth <= 1 && e.offsetHeight <= 1)"), [True, True])
        self.assertEqual(self.js("return [...document.querySelectorAll('.surface svg')]"
                                 ".map((svg) => svg.getAttribute('aria-hidden'))"), ["true", "true"])
        # A teaching view's list as its copy has it.
        self.browser.context_click("Picture2")
        self.browser.menu_item("統計量の一覧…").click()
        self.browser.wait_for("return document.getElementById('view').open")
        tsv = self.js("return window.hakohige.teachingView().tsv")
        self.assertEqual(self.js(rows, "#view-figure"), [line.split("\t") for line in tsv.splitlines() if line])
        self.element("view-close").click()
        # Back to the first state: nothing left to read.
        self.element("Option10").click()
        self.assertEqual(self.js("return document.querySelectorAll('#form .readable').length"), 0)


if __name__ == "__main__":
    result = unittest.main(verbosity=2, exit=False).result
    failed = len(result.failures) + len(result.errors)
    print(f"{result.testsRun - failed} passed, {failed} failed")
    sys.exit(1 if failed else 0)
