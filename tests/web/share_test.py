#!/usr/bin/python3
"""このデータを共有 in the page: the QR code the page shows, read by an
independent decoder (zbarimg), opens the same data in another page; the
page's link is the desktop's, both ways; too much data for a code says so.

Usage: share_test.py BUILD_DIR
Screenshots are kept in BUILD_DIR/web-test/.
"""

import faulthandler
import functools
import random
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import browser  # noqa: E402
from browser import Browser, PageCase, build_dir  # noqa: E402

BUILD = build_dir()
SITE = BUILD / "web"
SHOTS = BUILD / "web-test"
DESKTOP = BUILD / "app" / "hakohige"

PASTE = """
    const data = new DataTransfer();
    data.setData('text/plain', arguments[0]);
    document.dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true }));
    return window.hakohige.view();
"""


desktop = functools.partial(browser.desktop_run, DESKTOP)


def scanned(image):
    """What a camera reads from the picture: zbarimg's answer, or None."""
    result = subprocess.run(["zbarimg", "--quiet", "--raw", "-Sdisable", "-Sqrcode.enable", str(image)],
                            capture_output=True, text=True)
    return result.stdout.rstrip("\n") if result.returncode == 0 else None


class ShareTest(PageCase):
    site, shots, window = SITE, SHOTS, (1024, 768)

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.page = cls.origin + "/index.html"

    def setUp(self):
        self.browser.open(self.page)

    def js(self, script, *args, browser=None):
        return (browser or self.browser).driver.execute_script(script, *args)

    def share(self):
        """このデータを共有 from the table's menu: the link shown."""
        self.browser.context_click("Picture2")
        self.browser.menu_item("このデータを共有…").click()
        self.browser.wait_for("return document.getElementById('share-dialog').open")
        return self.browser.driver.find_element("id", "share-link").get_attribute("value")

    def table(self, browser=None):
        """The numbers of ②'s table: each series' count and five numbers."""
        return [(s["name"], s["count"], s["min"], s["q1"], s["median"], s["q3"], s["max"])
                for s in self.js("return window.hakohige.view().summary", browser=browser)]

    def test_the_code_opens_the_same_data_on_another_page(self):
        self.browser.driver.find_element("id", "Option12").click()  # データ２
        for button in ("Command2", "Command3"):
            self.browser.driver.find_element("id", button).click()
        link = self.share()
        self.assertTrue(link.startswith(self.page + "#d=1."), link)
        shot = SHOTS / "page-share-1024x768.png"
        self.browser.driver.save_screenshot(str(shot))
        code = SHOTS / "page-share-code.png"
        self.browser.driver.find_element("id", "share-code").screenshot(str(code))
        self.assertEqual(scanned(code), link)
        # Saved as PNG, under the data's title, it reads the same.
        with tempfile.TemporaryDirectory() as folder:
            self.browser.driver.execute_cdp_cmd("Browser.setDownloadBehavior",
                                                {"behavior": "allow", "downloadPath": folder})
            self.browser.driver.find_element("id", "share-png").click()
            saved = Path(folder) / "QRコード.png"
            self.browser.wait_for_file(saved)
            (SHOTS / "page-share-saved.png").write_bytes(saved.read_bytes())
        self.assertEqual(scanned(SHOTS / "page-share-saved.png"), link)
        sent = self.table()
        title = self.js("return window.hakohige.view().label1.caption")

        other = Browser(390, 844)
        try:
            other.emulate(390, 844)
            other.open(scanned(code))
            self.assertEqual(self.js("return window.hakohige.view().state", browser=other), "Loaded")
            other.tap_element(other.driver.find_element("id", "Command3"))
            self.assertEqual(self.table(other), sent)
            self.assertEqual(self.js("return window.hakohige.view().label1.caption", browser=other), title)
            other.driver.save_screenshot(str(SHOTS / "page-share-opened-390x844.png"))
        finally:
            other.quit()

    def test_the_pages_link_is_the_desktops_both_ways(self):
        self.browser.driver.find_element("id", "Option13").click()  # データ３
        for button in ("Command2", "Command3"):
            self.browser.driver.find_element("id", button).click()
        link = self.share()
        self.assertEqual(desktop("--share-link", "--page-url", self.page, "--sheet", "データ３").rstrip("\n"), link)
        self.assertEqual(desktop("--summary", "--open-link", link), desktop("--summary", "--sheet", "データ３"))
        # A changed fragment opens the data it carries, over the data on show.
        other = desktop("--share-link", "--page-url", self.page, "--sheet", "データ５").rstrip("\n")
        self.browser.driver.find_element("id", "share-close").click()
        self.js("window.location.hash = arguments[0]", other.split("#", 1)[1])
        self.browser.wait_for("return window.hakohige.view().state === 'Loaded'")
        self.browser.driver.find_element("id", "Command3").click()
        names = [s["name"] for s in self.js("return window.hakohige.view().summary")]
        self.assertEqual(names, [line.split("\t")[0] for line in
                                 desktop("--summary", "--sheet", "データ５").splitlines()[1:]])

    def test_too_much_data_offers_the_link_alone(self):
        rows = ["\t".join(f"組{k + 1}" for k in range(12))]
        generator = random.Random(7)
        rows += ["\t".join(f"{generator.randrange(100000) / 1000}" for _ in range(12)) for _ in range(500)]
        self.js(PASTE, "\n".join(rows) + "\n")
        self.browser.driver.find_element("id", "Command3").click()
        link = self.share()
        self.assertEqual(self.browser.driver.find_element("id", "share-note").text,
                         "データが多すぎて QR コードにできません。リンクをコピーして送ってください。")
        self.assertFalse(self.browser.driver.find_element("id", "share-code").is_displayed())
        self.assertFalse(self.browser.driver.find_element("id", "share-png").is_displayed())
        self.browser.driver.save_screenshot(str(SHOTS / "page-share-too-much-1024x768.png"))
        # The link carries it all the same.
        self.browser.open(link)
        self.browser.driver.find_element("id", "Command3").click()
        self.assertEqual(len(self.table()), 12)
        self.assertEqual({row[1] for row in self.table()}, {500})

    def test_a_broken_link_says_so_and_the_form_stays_fresh(self):
        self.browser.open(self.page + "#d=1.TVG7SgRBEIxrf2T")
        self.browser.wait_for("return document.getElementById('message').open")
        self.assertEqual(self.browser.driver.find_element("id", "message-text").text,
                         "共有リンクのデータを読めません（リンクが途中で切れているか、書き換えられています）。"
                         "リンクを最後まで全部コピーし直して開くか、共有した人にもう一度共有してもらってください。")
        self.assertEqual(self.js("return window.hakohige.view().state"), "Fresh")


if __name__ == "__main__":
    faulthandler.dump_traceback_later(100, exit=True)
    unittest.main(verbosity=2)
