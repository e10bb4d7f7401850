"""Headless Chromium for the page's test and benchmark: a static server on
127.0.0.1 and a driven browser that records every request it makes."""

import functools
import json
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import threading
import time
import unittest
from http.server import SimpleHTTPRequestHandler, ThreadingHTTPServer
from pathlib import Path

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.actions import interaction
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.actions.pointer_input import PointerInput

CHROMIUM = "/usr/bin/chromium"
CHROMEDRIVER = "/usr/bin/chromedriver"
TWIPS_PER_PIXEL = 15
FRAME_PIXELS = 2


def build_dir():
    """BUILD_DIR, the test's first argument, taken off the arguments before
    unittest reads them."""
    return Path(sys.argv.pop(1) if len(sys.argv) > 1 else "build").resolve()


def desktop_run(desktop, *args):
    """The desktop program run without a window; its standard output."""
    with tempfile.TemporaryDirectory() as folder:
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen", XDG_RUNTIME_DIR=folder)
        return subprocess.run([str(desktop), *args], check=True, capture_output=True, text=True, env=env).stdout


def desktop_svg(desktop, sheet, workbook=None, extras=()):
    """The desktop's --export .svg of a sheet."""
    with tempfile.TemporaryDirectory() as folder:
        out = Path(folder) / "figures.svg"
        args = [str(desktop)] + ([str(workbook)] if workbook else []) + ["--export", str(out), "--sheet", sheet]
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen", XDG_RUNTIME_DIR=folder)
        subprocess.run(args + list(extras), check=True, env=env)
        return out.read_text(encoding="utf-8")


class QuietHandler(SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def serve(folder, host="127.0.0.1"):
    """Serves folder on host (this machine unless told) at a free port;
    returns (server, origin)."""
    handler = functools.partial(QuietHandler, directory=str(folder))
    server = ThreadingHTTPServer((host, 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, f"http://{host}:{server.server_address[1]}"


def lan_address():
    """An address of this machine that is not its loopback, as a school
    server's is to the students' devices; None without a network."""
    with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as probe:
        try:
            probe.connect(("192.0.2.1", 9))  # no packet is sent: only a route is chosen
            address = probe.getsockname()[0]
        except OSError:
            return None
    return None if address.startswith("127.") else address


class Browser:
    def __init__(self, width, height):
        self.profile = tempfile.mkdtemp(prefix="hakohige-chromium-")
        options = webdriver.ChromeOptions()
        options.binary_location = CHROMIUM
        for arg in ("--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                    "--disable-background-networking", "--disable-component-update", "--disable-sync",
                    "--disable-dev-shm-usage", f"--user-data-dir={self.profile}", f"--window-size={width},{height}"):
            options.add_argument(arg)
        if os.geteuid() == 0:
            options.add_argument("--no-sandbox")  # Chromium refuses to run as root otherwise
        options.set_capability("goog:loggingPrefs", {"performance": "ALL"})
        self.driver = webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)
        self.driver.execute_cdp_cmd("Network.enable", {})
        self.driver.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": True})
        self.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": (
            "window.__violations = [];"
            "document.addEventListener('securitypolicyviolation',"
            " (e) => window.__violations.push(e.violatedDirective + ' ' + e.blockedURI));")})
        self.resize(width, height)

    def quit(self):
        self.driver.quit()
        shutil.rmtree(self.profile, ignore_errors=True)

    def open(self, url):
        """Loads the page and waits until the form is ready."""
        self.driver.get(url)
        self.driver.execute_async_script(
            "const done = arguments[0];"
            "const wait = () => window.hakohige ? window.hakohige.ready.then(() => done(true)) : setTimeout(wait, 10);"
            "wait();")

    def resize(self, width, height):
        """The viewport exactly, as a device of that size has it."""
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                    {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": False})
        self.wait_for(f"return window.innerWidth === {width} && window.innerHeight === {height}")

    def emulate(self, width, height, mobile=True, touch=True):
        """A phone or tablet: its viewport as a mobile browser lays it out
        (mobile), and a touch screen as its only pointer (touch)."""
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                    {"width": width, "height": height, "deviceScaleFactor": 2, "mobile": mobile})
        self.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled",
                                    {"enabled": touch, "maxTouchPoints": 5 if touch else 1})
        self.driver.execute_cdp_cmd("Emulation.setEmitTouchEventsForMouse",
                                    {"enabled": touch, "configuration": "mobile"})

    def wait_for(self, script, seconds=10):
        end = time.monotonic() + seconds
        while not self.driver.execute_script(script):
            if time.monotonic() > end:
                raise AssertionError(f"timed out waiting for: {script}")
            time.sleep(0.02)

    def wait_for_file(self, path, seconds=10):
        """Waits until a download has finished writing path."""
        end = time.monotonic() + seconds
        while not path.exists():
            if time.monotonic() > end:
                raise AssertionError(f"no file {path}")
            time.sleep(0.05)

    def keys(self, keys):
        ActionChains(self.driver).send_keys(keys).perform()

    def context_click(self, element_id):
        ActionChains(self.driver).context_click(self.driver.find_element("id", element_id)).perform()

    def menu_item(self, text):
        return self.driver.find_element("xpath", f"//div[@id='menu']/button[text()='{text}']")

    def tap(self, surface_id, x_twips, y_twips):
        """A touch at a point of a surface's inner area, in its twips."""
        box = self.driver.execute_script(
            "const s = document.getElementById(arguments[0]); const b = s.getBoundingClientRect();"
            "return [b.left, b.top, b.width / s.offsetWidth];", surface_id)
        left, top, scale = box
        x = left + (FRAME_PIXELS + x_twips / TWIPS_PER_PIXEL) * scale
        y = top + (FRAME_PIXELS + y_twips / TWIPS_PER_PIXEL) * scale
        self.touch(x, y)

    def tap_element(self, element):
        """A touch in the middle of an element, scrolled into view first."""
        box = self.driver.execute_script(
            "arguments[0].scrollIntoView({block: 'nearest'});"
            "const b = arguments[0].getBoundingClientRect(); return [b.left + b.width / 2, b.top + b.height / 2];",
            element)
        self.touch(*box)

    def touch(self, x, y):
        actions = ActionBuilder(self.driver, mouse=PointerInput(interaction.POINTER_TOUCH, "finger"))
        actions.pointer_action.move_to_location(int(x), int(y)).pointer_down().pointer_up()
        actions.perform()

    def drop_file(self, name, base64_bytes):
        """Drops a file onto the page, as a file manager would."""
        self.driver.execute_script(
            "const [name, data] = arguments;"
            "const bytes = Uint8Array.from(atob(data), (c) => c.charCodeAt(0));"
            "const transfer = new DataTransfer();"
            "transfer.items.add(new File([bytes], name));"
            "for (const type of ['dragover', 'drop']) {"
            "  document.body.dispatchEvent(new DragEvent(type, {bubbles: true, cancelable: true, dataTransfer: transfer}));"
            "}", name, base64_bytes)

    def requests(self):
        """Every URL the browser asked for since the last call."""
        urls = []
        for entry in self.driver.get_log("performance"):
            message = json.loads(entry["message"])["message"]
            if message.get("method") == "Network.requestWillBeSent":
                urls.append(message["params"]["request"]["url"])
        return urls

    def csp_violations(self):
        return self.driver.execute_script("return window.__violations")


class PageCase(unittest.TestCase):
    """Tests of the site in `site`, served and open in one Chromium of
    `window` size for the whole class; screenshots go to `shots`."""
    site = shots = None
    window = (1366, 768)

    @classmethod
    def setUpClass(cls):
        cls.shots.mkdir(parents=True, exist_ok=True)
        cls.server, cls.origin = serve(cls.site)
        cls.browser = Browser(*cls.window)

    @classmethod
    def tearDownClass(cls):
        cls.browser.quit()
        cls.server.shutdown()

    def js(self, script, *args):
        return self.browser.driver.execute_script(script, *args)
