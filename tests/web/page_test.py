#!/usr/bin/python3
"""The page in a real browser: Debian's Chromium, headless, driven through
chromium-driver against the built site served on 127.0.0.1.

Usage: page_test.py BUILD_DIR
BUILD_DIR holds the desktop build (app/hakohige, the case fixtures) and the
site in web/. Screenshots are kept in BUILD_DIR/web-test/.
"""

import base64
import functools
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest
import urllib.request
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import browser  # noqa: E402
from browser import PageCase, serve  # noqa: E402

ROOT = Path(__file__).resolve().parents[2]
BUILD = browser.build_dir()
SITE = BUILD / "web"
CASES = BUILD / "tests" / "cases"
SHOTS = BUILD / "web-test"
DESKTOP = BUILD / "app" / "hakohige"


desktop_svg = functools.partial(browser.desktop_svg, DESKTOP)


class PageTest(PageCase):
    site, shots = SITE, SHOTS

    def setUp(self):
        self.browser.open(self.origin + "/")

    def click(self, element_id):
        self.browser.driver.find_element("id", element_id).click()

    def downloaded(self, name, action):
        """The bytes of the file name that action makes the page download."""
        with tempfile.TemporaryDirectory() as folder:
            self.browser.driver.execute_cdp_cmd("Browser.setDownloadBehavior",
                                                {"behavior": "allow", "downloadPath": folder})
            action()
            path = Path(folder) / name
            self.browser.wait_for_file(path)
            return path.read_bytes()

    def state(self):
        return self.js("return window.hakohige.view().state")

    def option(self, index):
        self.click(f"Option1{index}")

    def run_stages(self, notice=False):
        """①②③; with notice, the message after ① that tells what was read
        otherwise than it looks, closed before ②."""
        self.click("Command2")
        if notice:
            self.assertTrue(self.js("return document.getElementById('message').open"))
            self.assertIn("次の点を確かめて", self.browser.driver.find_element("id", "message-text").text)
            self.click("message-ok")
        for button in ("Command3", "Command4"):
            self.click(button)
        self.assertEqual(self.state(), "Plotted")

    def test_bundled_sheet_shows_what_the_desktop_exports(self):
        self.assertEqual(self.browser.driver.title, "１７．データの分析　　　by Quorlin")
        self.assertEqual(self.state(), "Fresh")
        self.assertFalse(self.browser.driver.find_element("id", "Command3").is_enabled())
        self.run_stages()
        self.assertEqual(self.js("return window.hakohige.exportSvg(0)"), desktop_svg("サンプル"))
        self.assertIn("架空のデータ", self.browser.driver.find_element("id", "Label1").text)
        for width, height in ((1366, 768), (1024, 768)):
            self.browser.resize(width, height)
            self.browser.driver.save_screenshot(str(SHOTS / f"page-{width}x{height}.png"))
        self.browser.resize(1366, 768)

    def test_chosen_workbook_and_sheet_with_marks(self):
        self.browser.driver.find_element("id", "file").send_keys(str(CASES / "いろいろ.xlsx"))
        self.browser.wait_for("return document.getElementById('workbook-name').textContent.includes('いろいろ')")
        self.option(2)
        self.run_stages(notice=True)
        self.browser.context_click("Picture3")
        self.browser.menu_item("外れ値を表示").click()
        self.browser.context_click("Picture3")
        self.browser.menu_item("平均値を表示").click()
        self.assertEqual(self.js("return window.hakohige.view().extras"), {"outliers": True, "mean": True})
        expected = desktop_svg("データ２", CASES / "いろいろ.xlsx", ("--outliers", "--mean"))
        self.assertEqual(self.js("return window.hakohige.exportSvg(0)"), expected)

    def test_dropped_full_sheet_shows_what_the_desktop_exports(self):
        data = base64.b64encode((CASES / "満杯.xlsx").read_bytes()).decode()
        self.browser.drop_file("満杯.xlsx", data)
        self.browser.wait_for("return document.getElementById('workbook-name').textContent.includes('満杯')")
        self.run_stages()
        self.assertEqual(self.js("return window.hakohige.exportSvg(0)"), desktop_svg("サンプル", CASES / "満杯.xlsx"))
        self.browser.driver.save_screenshot(str(SHOTS / "page-full-1366x768.png"))

    def test_every_format_the_desktop_reads_shows_what_the_desktop_exports(self):
        accepted = self.js("return document.getElementById('file').accept").split(",")
        for suffix in (".xlsx", ".xlsm", ".ods", ".xls", ".csv", ".tsv", ".txt"):
            self.assertIn(suffix, accepted)
        # Shift_JIS through the browser's own decoder, as Windows writes it.
        for workbook, sheet in (("bundled.ods", "データ５"), ("bundled.xls", "データ２"), ("data1-sjis.csv", "データ１")):
            with self.subTest(workbook=workbook):
                self.browser.open(self.origin + "/")
                self.browser.driver.find_element("id", "file").send_keys(str(CASES / workbook))
                self.browser.wait_for(
                    f"return document.getElementById('workbook-name').textContent.includes('{workbook}')")
                self.option(["サンプル", "データ１", "データ２", "データ３", "データ４", "データ５"].index(sheet))
                self.run_stages()
                self.assertEqual(self.js("return window.hakohige.exportSvg(0)"), desktop_svg(sheet, CASES / workbook))

    def test_the_sheet_list_chooses_any_sheet_of_the_workbook(self):
        options = "return [...document.querySelectorAll('#Combo1 option:not([disabled])')].map(o => o.value)"
        self.browser.wait_for("return !document.getElementById('Combo1').disabled")
        self.assertEqual(self.js(options), ["サンプル", "データ１", "データ２", "データ３", "データ４", "データ５"])
        choose = "const c = document.getElementById('Combo1'); c.value = arguments[0]; c.dispatchEvent(new Event('change'))"
        self.js(choose, "データ３")
        self.assertTrue(self.browser.driver.find_element("id", "Option13").find_element("tag name", "input").is_selected())
        self.assertEqual((self.state(), self.js("return window.hakohige.view().sheet")), ("Fresh", "データ３"))
        self.option(1)
        self.assertEqual(self.js("return document.getElementById('Combo1').value"), "データ１")
        # A sheet of another name: no option button stands for it.
        self.browser.driver.find_element("id", "file").send_keys(str(CASES / "data1-sjis.csv"))
        self.browser.wait_for(f"{options.replace('return ', 'return JSON.stringify(')}) === '[\"data1-sjis\"]'")
        self.assertEqual(self.js("return document.getElementById('Combo1').value"), "")
        self.js(choose, "data1-sjis")
        self.assertEqual(self.js("return window.hakohige.view().option"), -1)
        self.assertFalse(any(i.is_selected() for i in self.browser.driver.find_elements("css selector", "input[name=Option1]")))
        self.run_stages()
        self.assertEqual(self.js("return window.hakohige.exportSvg(0)"), desktop_svg("data1-sjis", CASES / "data1-sjis.csv"))

    def test_long_texts_fit_as_on_the_desktop(self):
        # The page measures in its own fonts; here they are the desktop's, so
        # each text is drawn smaller or cut where the desktop does it.
        self.browser.driver.find_element("id", "file").send_keys(str(CASES / "長い名前.xlsx"))
        self.browser.wait_for("return document.getElementById('workbook-name').textContent.includes('長い名前')")
        self.run_stages()
        self.assertEqual(self.js("return window.hakohige.exportSvg(0)"), desktop_svg("サンプル", CASES / "長い名前.xlsx"))
        self.assertIn("…", self.js("return window.hakohige.view().Picture2.svg"))
        # The data title stops short of 終了 and is whole in its tooltip.
        label = self.browser.driver.find_element("id", "Label1")
        end = self.js("return arguments[0].getBoundingClientRect().right", label)
        self.assertLess(end, self.js("return document.getElementById('Command1').getBoundingClientRect().left"))
        self.assertTrue(label.get_attribute("title").startswith("令和七年度"), label.get_attribute("title"))
        self.assertTrue(label.text.endswith("…"), label.text)
        self.browser.driver.save_screenshot(str(SHOTS / "page-long-1366x768.png"))

    def test_a_pasted_block_becomes_the_data(self):
        paste = """
            const [html, plain] = arguments;
            const data = new DataTransfer();
            if (html) data.setData('text/html', html);
            data.setData('text/plain', plain);
            document.dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true }));
            return window.hakohige.view();
        """
        view = self.js(paste, "", "A\tB\n1\t4\n2\t5\n3\t6\n")
        self.assertEqual((view["state"], view["label1"]["caption"]), ("Loaded", "貼り付けたデータ"))
        self.click("Command3")
        summary = self.js("return window.hakohige.view().summary")
        self.assertEqual([(s["name"], s["count"], s["median"]) for s in summary], [("A", 3, 2), ("B", 3, 5)])
        # The HTML of a copied table comes first; nothing to paste says what to do.
        view = self.js(paste, "<table><tr><td>点</td></tr><tr><td>7</td></tr></table>", "ignored")
        self.assertEqual(view["error"], "")
        self.click("Command3")
        self.assertEqual([s["name"] for s in self.js("return window.hakohige.view().summary")], ["点"])
        self.js(paste, "", "")
        self.browser.wait_for("return document.getElementById('message').open")
        self.assertIn("クリップボードに貼り付けられる表がありません", self.browser.driver.find_element("id", "message-text").text)
        self.assertEqual(self.state(), "Summarised")
        self.click("message-ok")
        # What was read otherwise than it looks is told after the load, as on the desktop.
        self.js(paste, "", "点\n欠席\n5\n")
        self.browser.wait_for("return document.getElementById('message').open")
        told = self.browser.driver.find_element("id", "message-text").text
        self.assertTrue(told.startswith("データを読み込みました。次の点を確かめて"), told)
        self.assertIn("点：文字のセル 1 個（欠席 1）を 0 として読みました", told)

    def test_absences_are_left_out_from_the_notice_or_the_check_box(self):
        self.browser.driver.find_element("id", "file").send_keys(str(CASES / "gradebook.ods"))
        self.browser.wait_for("return document.getElementById('workbook-name').textContent.includes('gradebook')")
        self.option(1)
        self.click("Command2")
        self.browser.wait_for("return document.getElementById('message').open")
        action = self.browser.driver.find_element("id", "message-action")
        self.assertEqual(action.text, "文字と空白を除いて読み直す")
        self.browser.driver.save_screenshot(str(SHOTS / "page-notice-1366x768.png"))
        action.click()
        # Read again leaving them out: the notice says what, without the button.
        self.browser.wait_for("return document.getElementById('message').open")
        self.assertIn("国語：文字のセル 3 個（欠席 2、公欠 1）を除いて読みました",
                      self.browser.driver.find_element("id", "message-text").text)
        self.assertFalse(self.browser.driver.find_element("id", "message-action").is_displayed())
        self.click("message-ok")
        self.assertTrue(self.js("return document.getElementById('skip-missing').checked"))
        self.click("Command3")
        counts = [s["count"] for s in self.js("return window.hakohige.view().summary")]
        self.assertEqual(counts, [0, 4, 5, 7])
        self.click("Command4")
        # Off again from the check box: the data on show is read as the cells stand.
        self.click("skip-missing")
        self.browser.wait_for("return document.getElementById('message').open")
        self.click("message-ok")
        self.assertEqual(self.state(), "Loaded")
        self.click("Command3")
        self.assertEqual([s["count"] for s in self.js("return window.hakohige.view().summary")], [7, 7, 2, 7])
        self.browser.driver.save_screenshot(str(SHOTS / "page-skip-missing-1366x768.png"))

    def test_teaching_views_from_the_figure_menu(self):
        self.option(5)
        self.run_stages()
        self.browser.context_click("Picture3")
        self.browser.menu_item("横向きの箱ひげ図…").click()
        self.browser.wait_for("return document.getElementById('view').open")
        for box in ("view-histogram", "view-outliers"):
            self.click(box)
        shown = self.js("return window.hakohige.teachingView()")
        self.assertEqual(shown["note"], "")
        self.assertIn("<rect", self.browser.driver.find_element("id", "view-figure").get_attribute("innerHTML"))
        expected = desktop_svg("データ５", extras=("--view", "horizontal", "--histogram", "--outliers"))
        self.assertEqual(shown["saved"], expected)
        self.browser.driver.save_screenshot(str(SHOTS / "page-horizontal-1366x768.png"))
        # Classes as typed, full-width digits too; an entry that is no number says what to type.
        width, start = (self.browser.driver.find_element("id", i) for i in ("view-class-width", "view-class-start"))
        self.assertEqual(width.get_attribute("placeholder"),
                         self.js("return window.hakohige.teachingView().choices.find((c) => c.id === 'class-width').placeholder"))
        width.send_keys("１０\ue004")
        start.send_keys("60\ue004")
        shown = self.js("return window.hakohige.teachingView()")
        self.assertEqual(shown["note"], "")
        self.assertEqual(shown["saved"], desktop_svg("データ５", extras=("--view", "horizontal", "--histogram=10,60", "--outliers")))
        width.clear()
        width.send_keys("abc\ue004")
        self.assertEqual(self.js("return window.hakohige.teachingView().note"),
                         "階級の幅「abc」は使えません。0 より大きい数を入れてください（空にすると目盛りの間隔）。")
        self.assertEqual(self.browser.driver.find_element("id", "view-note").text,
                         self.js("return window.hakohige.teachingView().note"))
        self.click("view-close")
        # The quartiles' steps of the series chosen in the list.
        self.browser.context_click("Picture2")
        self.browser.menu_item("四分位数の求め方…").click()
        self.browser.wait_for("return document.getElementById('view').open")
        select = self.browser.driver.find_element("id", "view-series")
        self.assertEqual(select.get_attribute("value"), "0")
        self.js("const s = document.getElementById('view-series'); s.value = '1'; s.dispatchEvent(new Event('change'))")
        shown = self.js("return window.hakohige.teachingView()")
        self.assertEqual(next(c for c in shown["choices"] if c["id"] == "series")["series"], 1)
        self.assertEqual(shown["saved"], desktop_svg("データ５", extras=("--view", "quartiles", "--series", "2")))
        self.click("view-close")
        self.browser.context_click("Picture2")
        self.browser.menu_item("統計量の一覧…").click()
        self.browser.wait_for("return document.getElementById('view').open")
        self.assertEqual(self.js("return window.hakohige.teachingView()")["saved"],
                         desktop_svg("データ５", extras=("--view", "statistics")))
        # The list saved as CSV for a spreadsheet: UTF-8 with a byte-order mark, CRLF.
        self.assertTrue(self.browser.driver.find_element("id", "view-csv").is_displayed())
        csv = self.downloaded("統計量の一覧.csv", lambda: self.click("view-csv"))
        self.assertTrue(csv.startswith(b"\xef\xbb\xbf"))
        self.assertEqual(csv.decode("utf-8"), self.js("return window.hakohige.teachingView().csv"))
        self.assertIn("\r\n6歳,", csv.decode("utf-8-sig"))
        # 「表示する桁」 from the menu: the list as the desktop rounds it, the choice shown in the dialog.
        self.click("view-close")
        self.browser.context_click("Picture2")
        self.browser.menu_item("小数第２位まで（四捨五入）").click()
        self.browser.context_click("Picture2")
        self.browser.menu_item("統計量の一覧…").click()
        self.browser.wait_for("return document.getElementById('view').open")
        self.assertEqual(self.browser.driver.find_element("id", "view-digits").get_attribute("value"), "2")
        self.assertEqual(self.js("return window.hakohige.teachingView()")["saved"],
                         desktop_svg("データ５", extras=("--view", "statistics", "--digits", "2")))
        self.browser.driver.save_screenshot(str(SHOTS / "page-statistics-digits-1366x768.png"))

    def test_frequency_methods_and_coin_as_the_desktop_draws_them(self):
        self.option(1)
        self.run_stages()
        for width, height in ((1024, 768), (1920, 1080)):
            self.browser.resize(width, height)
            for item, view, extras in (
                    ("度数分布表…", "frequency", ("--view", "frequency")),
                    ("四分位数の求め方の違い…", "methods", ("--view", "methods")),
                    ("仮説検定（コイン投げ）…", "coin", ("--view", "coin", "--coin", "20,15", "--seed", "7"))):
                self.browser.context_click("Picture2")
                self.browser.menu_item(item).click()
                self.browser.wait_for("return document.getElementById('view').open")
                if view == "coin":
                    for entry, typed in (("view-trials", "20"), ("view-observed", "１５"), ("view-seed", "7")):
                        field = self.browser.driver.find_element("id", entry)
                        field.clear()
                        field.send_keys(typed + "\ue004")
                shown = self.js("return window.hakohige.teachingView()")
                self.assertEqual(shown["note"], "")
                self.assertEqual(shown["saved"], desktop_svg("データ１", extras=extras), view)
                self.browser.driver.save_screenshot(str(SHOTS / f"page-{view}-{width}x{height}.png"))
                self.click("view-close")
        # The histogram's 累積相対度数 polygon, a switch of the horizontal view.
        self.browser.context_click("Picture3")
        self.browser.menu_item("横向きの箱ひげ図…").click()
        self.browser.wait_for("return document.getElementById('view').open")
        for box in ("view-histogram", "view-cumulative"):
            self.click(box)
        self.assertEqual(self.js("return window.hakohige.teachingView()")["saved"],
                         desktop_svg("データ１", extras=("--view", "horizontal", "--histogram", "--cumulative")))
        self.browser.driver.save_screenshot(str(SHOTS / "page-cumulative-1920x1080.png"))
        self.click("view-close")

    def test_the_views_of_two_variables_as_the_desktop_draws_them(self):
        self.option(1)
        self.run_stages()
        self.browser.context_click("Picture3")
        self.browser.menu_item("散布図と相関係数…").click()
        self.browser.wait_for("return document.getElementById('view').open")
        self.js("const s = document.getElementById('view-x'); s.value = '1'; s.dispatchEvent(new Event('change'))")
        self.js("const s = document.getElementById('view-y'); s.value = '0'; s.dispatchEvent(new Event('change'))")
        for box in ("view-mean-lines", "view-slope-line", "view-counts"):
            self.click(box)
        self.browser.driver.find_element("id", "view-slope").send_keys("１.２\ue004")
        shown = self.js("return window.hakohige.teachingView()")
        self.assertEqual(shown["note"], "")
        self.assertEqual(shown["saved"], desktop_svg("データ１", extras=(
            "--view", "scatter", "--pair", "2,1", "--mean-lines", "--line", "y=1.2x")))
        self.assertIn("相関係数 r\t", shown["tsv"])
        self.browser.driver.save_screenshot(str(SHOTS / "page-scatter-1366x768.png"))
        self.click("view-close")
        for view, item in (("correlation", "相関係数の求め方…"), ("correlations", "相関係数の一覧…")):
            self.browser.context_click("Picture2")
            self.browser.menu_item(item).click()
            self.browser.wait_for("return document.getElementById('view').open")
            self.assertEqual(self.js("return window.hakohige.teachingView()")["saved"],
                             desktop_svg("データ１", extras=("--view", view)), view)
            self.click("view-close")

    def test_a_page_whose_engine_cannot_load_says_so_over_a_form_that_takes_no_input(self):
        with tempfile.TemporaryDirectory() as folder:
            shutil.copytree(SITE, folder, dirs_exist_ok=True, ignore=shutil.ignore_patterns("hakohige.js"))
            server, origin = serve(folder)
            # A browser of its own, whose requests stay out of the others' log.
            own = browser.Browser(1366, 768)
            try:
                own.driver.get(origin + "/")
                own.wait_for("return document.getElementById('message').open")
                self.assertTrue(own.driver.find_element("id", "message-text").text.startswith(
                    "このページのプログラムを読み込めませんでした。ページを読み込み直してください。"))
                self.assertTrue(own.driver.execute_script("return document.getElementById('form').inert"))
            finally:
                own.quit()
                server.shutdown()
                server.server_close()

    def test_print_puts_both_figures_on_one_page(self):
        self.run_stages()
        pdf = base64.b64decode(self.browser.driver.execute_cdp_cmd("Page.printToPDF", {"landscape": True})["data"])
        with tempfile.TemporaryDirectory() as folder:
            path = Path(folder) / "print.pdf"
            path.write_bytes(pdf)
            info = subprocess.run(["pdfinfo", str(path)], check=True, capture_output=True, text=True).stdout
            text = subprocess.run(["pdftotext", "-layout", str(path), "-"], check=True, capture_output=True,
                                  text=True).stdout
        self.assertRegex(info, r"Pages:\s+1\n")
        # The table's row captions and the plot's unit, and none of the form.
        for caption in ("最大値", "第２四分位数", "最小値", "(点)"):
            self.assertIn(caption, text)
        self.assertNotIn("データ作成のヒント", text)
        (SHOTS / "print.pdf").write_bytes(pdf)

    def test_figures_save_as_svg_and_png(self):
        self.run_stages()
        saved = {}
        for item, name in (("SVG として保存", "箱ひげ図.svg"), ("画像として保存（PNG）", "箱ひげ図.png")):
            def save(item=item):
                self.browser.context_click("Picture3")
                self.browser.menu_item(item).click()
            saved[name] = self.downloaded(name, save)
        svg = saved["箱ひげ図.svg"].decode("utf-8")
        self.assertEqual(svg, self.js("return window.hakohige.exportSvg(3)"))
        png = saved["箱ひげ図.png"]
        self.assertEqual(png[:8], b"\x89PNG\r\n\x1a\n")
        # Twice the figure's size in pixels, as the desktop saves it.
        width, height = struct.unpack(">II", png[16:24])
        size = re.search(r'<svg[^>]* width="(\d+)" height="(\d+)"', svg)
        self.assertEqual((width, height), (2 * int(size[1]), 2 * int(size[2])))

    def test_a_copied_figure_takes_the_table_along_as_text(self):
        self.run_stages()
        self.browser.driver.execute_cdp_cmd("Browser.grantPermissions", {
            "origin": self.origin, "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})
        self.browser.context_click("Picture3")
        self.browser.menu_item("コピー").click()
        copied = self.browser.driver.execute_async_script("""
            const done = arguments[0];
            const read = (tries) => navigator.clipboard.read().then(async (items) => {
              const types = items.length ? items[0].types : [];
              if (!types.includes('image/png') && tries > 0) return setTimeout(() => read(tries - 1), 100);
              const text = types.includes('text/plain') ? await (await items[0].getType('text/plain')).text() : '';
              done([types, text]);
            }, (e) => done([[], String(e)]));
            read(30);
        """)
        self.assertIn("image/png", copied[0], copied)
        self.assertEqual(copied[1].splitlines()[1].split("\t")[:2], ["最大値", "47"])

    def test_hint_shows_the_layout_and_offers_the_bundled_workbook(self):
        self.click("Command6")
        self.browser.wait_for("return document.getElementById('hint').open")
        hint = self.browser.driver.find_element("id", "hint").text
        for line in ("A1 にタイトル、A2 に単位を書きます。", "B1〜M1 に系列名（12 系列まで）。"):
            self.assertIn(line, hint)
        self.assertEqual(self.downloaded("データC2.xlsx", lambda: self.click("hint-download")),
                         (BUILD / "app" / "データC2.xlsx").read_bytes())
        self.click("hint-close")
        self.assertFalse(self.js("return document.getElementById('hint').open"))

    def test_dropped_broken_file_says_why_and_keeps_the_figures(self):
        self.run_stages()
        before = self.js("return window.hakohige.view()")
        data = base64.b64encode((CASES / "壊れた.xlsx").read_bytes()).decode()
        self.browser.drop_file("壊れた.xlsx", data)
        self.browser.wait_for("return document.getElementById('workbook-name').textContent.includes('壊れた')")
        self.click("Command2")
        self.browser.wait_for("return document.getElementById('message').open")
        self.assertEqual(
            self.browser.driver.find_element("id", "message-text").text,
            "「壊れた.xlsx」は .xlsx 形式のワークブックではありません（zip 形式のファイルではありません）。",
        )
        self.click("message-ok")
        after = self.js("return window.hakohige.view()")
        self.assertEqual({**after, "error": ""}, {**before, "error": ""})

    def test_keyboard_and_touch(self):
        # Enter and Space press the focused button; Tab follows the form.
        self.assertEqual(self.js("return document.activeElement.id"), "Command2")
        self.browser.keys("\ue007")  # Enter
        self.assertEqual(self.state(), "Loaded")
        self.browser.keys("\ue004")  # Tab: Label1 takes no focus
        self.assertEqual(self.js("return document.activeElement.id"), "Command1")
        self.browser.keys("\ue004")
        self.assertEqual(self.js("return document.activeElement.id"), "Command3")
        self.browser.keys(" ")
        self.assertEqual(self.state(), "Summarised")
        self.click("Command4")
        # A tap on the first column of the plot shows its numbers.
        self.browser.tap("Picture3", 1800 + 300, 2000)
        tooltip = self.browser.driver.find_element("id", "tooltip")
        self.assertTrue(tooltip.is_displayed())
        self.assertTrue(tooltip.text.startswith("1班\n個数：9\n平均値："), tooltip.text)
        # Touch has no right button: the menu button beside the figure.
        self.browser.tap_element(self.browser.driver.find_element("id", "Picture3-menu"))
        self.browser.tap_element(self.browser.menu_item("平均値を表示"))
        self.assertEqual(self.js("return window.hakohige.view().extras"), {"outliers": False, "mean": True})
        # On a focused figure the arrow keys step through the columns with
        # numbers, wrapping round: the first, the second, back, then the last.
        self.js("document.getElementById('Picture3').focus()")
        seen = []
        for key in ("\ue014", "\ue014", "\ue012", "\ue012"):  # right, right, left, left
            self.browser.keys(key)
            self.assertTrue(tooltip.is_displayed())
            seen.append(tooltip.text.split("\n")[1])
        self.assertEqual(seen, ["個数：9", "個数：10", "個数：9", "個数：8"])
        # Choosing a sheet again takes the window back to its first state.
        self.option(0)
        self.assertEqual(self.state(), "Fresh")
        self.assertFalse(self.browser.driver.find_element("id", "Picture2").is_displayed())

    def test_the_browser_draws_the_svg_as_qt_paints_it(self):
        # Kept by the desktop's SVG pixel test: the figures of サンプル
        # without their texts, as SVG and as Qt's PNG at scale 1.
        folder = BUILD / "tests" / "svg-pixels"
        svg = (folder / "sample.svg").read_bytes()
        png = (folder / "sample.png").read_bytes()
        differing = self.browser.driver.execute_async_script(
            """
            const [svg, png, done] = arguments;
            const load = (type, data) => new Promise((resolve) => {
              const image = new Image();
              image.onload = () => resolve(image);
              image.src = `data:${type};base64,${data}`;
            });
            Promise.all([load('image/svg+xml', svg), load('image/png', png)]).then(([a, b]) => {
              const pixels = (image) => {
                const canvas = document.createElement('canvas');
                canvas.width = b.naturalWidth;
                canvas.height = b.naturalHeight;
                const context = canvas.getContext('2d');
                context.drawImage(image, 0, 0);
                return context.getImageData(0, 0, canvas.width, canvas.height).data;
              };
              const x = pixels(a), y = pixels(b);
              let count = 0;
              for (let i = 0; i < x.length; i += 4) {
                if (x[i] !== y[i] || x[i + 1] !== y[i + 1] || x[i + 2] !== y[i + 2]) ++count;
              }
              done(count);
            });
            """,
            base64.b64encode(svg).decode(),
            base64.b64encode(png).decode(),
        )
        self.assertEqual(differing, 0)

    def test_works_offline_once_loaded(self):
        # A server of its own, stopped after the first visit.
        server, origin = serve(SITE)
        try:
            self.browser.open(origin + "/")
            self.assertTrue(self.browser.driver.execute_async_script(
                "window.hakohige.offline.then(arguments[0])"))
        finally:
            server.shutdown()
            server.server_close()
        self.browser.open(origin + "/")
        self.run_stages()
        self.assertEqual(self.js("return window.hakohige.exportSvg(0)"), desktop_svg("サンプル"))

    def test_the_page_has_the_programs_icon(self):
        icons = self.js("return [...document.querySelectorAll('link[rel=icon]')].map((link) => link.href)")
        self.assertEqual(sorted(icons), [self.origin + "/favicon.ico", self.origin + "/icon.svg"])
        # Asked for unbidden by browsers: an ICO of the desktop's PNGs.
        with urllib.request.urlopen(self.origin + "/favicon.ico") as response:
            ico = response.read()
        self.assertEqual(ico[:6], struct.pack("<HHH", 0, 1, 3))
        for k, size in enumerate((16, 32, 48)):
            width, height, _, _, _, _, length, offset = struct.unpack_from("<BBBBHHII", ico, 6 + 16 * k)
            png = (ROOT / "data" / "desktop" / "icons" / f"{size}x{size}" / "hakohige.png").read_bytes()
            self.assertEqual((width, height, ico[offset:offset + length]), (size, size, png))
        with urllib.request.urlopen(self.origin + "/icon.svg") as response:
            self.assertEqual(response.read(), (ROOT / "data" / "desktop" / "hakohige.svg").read_bytes())

    def test_no_request_leaves_the_origin(self):
        self.run_stages()
        self.click("Command6")
        self.browser.wait_for("return document.getElementById('hint').open")
        requests = self.browser.requests()
        self.assertTrue(any(url.endswith("hakohige.wasm") for url in requests), requests)
        # The browser's own pages (chrome://) are no network; everything else
        # must stay on the page's origin.
        network = [u for u in requests if not u.startswith(("chrome:", "chrome-extension:", "data:", "blob:", "about:"))]
        foreign = [u for u in network if not u.startswith(self.origin + "/")]
        self.assertEqual(foreign, [])
        policy = self.js(
            "return document.querySelector('meta[http-equiv=\"Content-Security-Policy\"]').content")
        self.assertIn("default-src 'self'", policy)
        self.assertEqual(self.browser.csp_violations(), [])


if __name__ == "__main__":
    result = unittest.main(verbosity=2, exit=False).result
    failed = len(result.failures) + len(result.errors)
    print(f"{result.testsRun - failed} passed, {failed} failed")
    sys.exit(1 if failed else 0)
