"""The three browser engines a class uses, behind one small interface for
the page's main path: Chromium (chromium-driver), WebKitGTK (its own W3C
WebDriver, WebKitWebDriver) and Firefox ESR (its built-in WebDriver BiDi,
spoken here over a websocket: no geckodriver is packaged).

Each driver: open(url), js(body, *args) (a function body that may return
a promise, awaited), click(element_id), size(width, height), screenshot(path)
and quit()."""

import asyncio
import base64
import json
import os
import shutil
import socket
import subprocess
import tempfile
import threading
import time

from browser import Browser

WEBKIT_DRIVER = "/usr/bin/WebKitWebDriver"
WEBKIT_BROWSER = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser"
FIREFOX = "/usr/bin/firefox-esr"

WAIT_READY = ("return new Promise((done) => { const wait = () => window.hakohige ?"
              " window.hakohige.ready.then(() => done(true)) : setTimeout(wait, 10); wait(); });")


def absent(engine):
    """Why engine cannot run here, or None."""
    needed = {"chromium": ["/usr/bin/chromium", "/usr/bin/chromedriver"],
              "webkit": [WEBKIT_DRIVER, WEBKIT_BROWSER], "firefox": [FIREFOX]}[engine]
    missing = [path for path in needed if not os.path.exists(path)]
    if missing:
        return f"{', '.join(missing)} not installed"
    if engine == "webkit" and not os.environ.get("DISPLAY") and not os.environ.get("WAYLAND_DISPLAY"):
        return "WebKitGTK needs a display (run under xvfb-run)"
    try:
        import websockets  # noqa: F401
    except ImportError:
        if engine == "firefox":
            return "python3-websockets not installed"
    return None


CENTRE = ("const e = document.getElementById(arguments[0]); e.scrollIntoView({block: 'nearest'});"
          " const b = e.getBoundingClientRect(); return [b.left + b.width / 2, b.top + b.height / 2];")


class Selenium:
    """Chromium or WebKitGTK through their WebDriver; clicks are taps
    (touch pointer actions)."""

    def __init__(self, driver, quit_also=None):
        self.driver = driver
        self.quit_also = quit_also

    def open(self, url):
        self.driver.get(url)
        self.js(WAIT_READY)

    def js(self, body, *args):
        return self.driver.execute_script(body, *args)

    def click(self, element_id):
        from selenium.webdriver.common.actions import interaction
        from selenium.webdriver.common.actions.action_builder import ActionBuilder
        from selenium.webdriver.common.actions.pointer_input import PointerInput
        x, y = self.js(CENTRE, element_id)
        actions = ActionBuilder(self.driver, mouse=PointerInput(interaction.POINTER_TOUCH, "finger"))
        actions.pointer_action.move_to_location(int(x), int(y)).pointer_down().pointer_up()
        actions.perform()

    def size(self, width, height):
        self.driver.set_window_size(width, height)

    def screenshot(self, path):
        self.driver.save_screenshot(str(path))

    def quit(self):
        (self.quit_also or self.driver).quit()


def chromium(width, height):
    """Chromium as a phone: a mobile viewport and a touch screen."""
    browser = Browser(width, height)
    browser.emulate(width, height)
    driver = Selenium(browser.driver, quit_also=browser)
    driver.size = browser.emulate
    return driver


def webkit(width, height):
    from selenium.webdriver.webkitgtk.options import Options
    from selenium.webdriver.webkitgtk.webdriver import WebDriver
    options = Options()
    options.binary_location = WEBKIT_BROWSER
    options.add_argument("--automation")
    driver = Selenium(WebDriver(executable_path=WEBKIT_DRIVER, options=options))
    driver.size(width, height)
    return driver


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


class Firefox:
    """Firefox ESR, headless, through WebDriver BiDi; clicks are taps
    (touch pointer actions), though it has no touch screen to emulate."""

    PREFS = {
        "browser.shell.checkDefaultBrowser": False,
        "browser.startup.homepage_override.mstone": "ignore",
        "datareporting.policy.dataSubmissionEnabled": False,
        "toolkit.telemetry.reportingpolicy.firstRun": False,
        "app.update.disabledForTesting": True,
        "browser.aboutwelcome.enabled": False,
    }

    def __init__(self, width, height):
        import websockets
        self.profile = tempfile.mkdtemp(prefix="hakohige-firefox-")
        with open(os.path.join(self.profile, "user.js"), "w", encoding="utf-8") as prefs:
            for name, value in self.PREFS.items():
                prefs.write(f"user_pref({json.dumps(name)}, {json.dumps(value)});\n")
        port = free_port()
        self.process = subprocess.Popen(
            [FIREFOX, "--headless", "--no-remote", "--profile", self.profile, "--remote-debugging-port", str(port)],
            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        end = time.monotonic() + 60
        while time.monotonic() < end:
            line = self.process.stderr.readline()
            if "WebDriver BiDi listening on" in line:
                break
            if not line and self.process.poll() is not None:
                raise RuntimeError("firefox-esr ended before it listened for WebDriver BiDi")
        else:
            raise RuntimeError("firefox-esr never listened for WebDriver BiDi")
        # What it says later is read and dropped, lest a full pipe stop it.
        threading.Thread(target=lambda: [None for _ in self.process.stderr], daemon=True).start()
        self.loop = asyncio.new_event_loop()

        async def connect():
            return await websockets.connect(f"ws://127.0.0.1:{port}/session", max_size=None)
        self.socket = self.loop.run_until_complete(connect())
        self.next_id = 0
        self.command("session.new", {"capabilities": {}})
        self.context = self.command("browsingContext.getTree", {})["contexts"][0]["context"]
        self.size(width, height)

    def command(self, method, params):
        self.next_id += 1
        ask = self.next_id
        return self.loop.run_until_complete(self._command(ask, method, params))

    async def _command(self, ask, method, params):
        await self.socket.send(json.dumps({"id": ask, "method": method, "params": params}))
        while True:
            message = json.loads(await asyncio.wait_for(self.socket.recv(), 60))
            if message.get("id") != ask:
                continue  # an event
            if message.get("type") == "error":
                raise RuntimeError(f"{method}: {message.get('error')}: {message.get('message')}")
            return message["result"]

    def open(self, url):
        self.command("browsingContext.navigate", {"context": self.context, "url": url, "wait": "complete"})
        self.js(WAIT_READY)

    def js(self, body, *args):
        answer = self.command("script.callFunction", {
            "functionDeclaration": f"function () {{ {body} }}",
            "arguments": [self._remote(a) for a in args],
            "awaitPromise": True,
            "target": {"context": self.context},
            "resultOwnership": "none",
            "serializationOptions": {"maxObjectDepth": 20},
        })
        if answer["type"] == "exception":
            raise RuntimeError(answer["exceptionDetails"]["text"])
        return self._local(answer["result"])

    @staticmethod
    def _remote(value):
        if value is None:
            return {"type": "null"}
        if isinstance(value, bool):
            return {"type": "boolean", "value": value}
        if isinstance(value, (int, float)):
            return {"type": "number", "value": value}
        return {"type": "string", "value": str(value)}

    @classmethod
    def _local(cls, remote):
        kind = remote["type"]
        if kind in ("undefined", "null"):
            return None
        if kind in ("string", "boolean"):
            return remote["value"]
        if kind == "number":
            value = remote["value"]
            return value if isinstance(value, (int, float)) else float(value)
        if kind == "array":
            return [cls._local(item) for item in remote.get("value", [])]
        if kind == "object":
            return {key: cls._local(item) for key, item in remote.get("value", [])}
        return None

    def click(self, element_id):
        x, y = self.js(CENTRE, element_id)
        self.command("input.performActions", {"context": self.context, "actions": [{
            "type": "pointer", "id": "finger", "parameters": {"pointerType": "touch"},
            "actions": [{"type": "pointerMove", "x": int(x), "y": int(y)},
                        {"type": "pointerDown", "button": 0}, {"type": "pointerUp", "button": 0}]}]})

    def size(self, width, height):
        self.command("browsingContext.setViewport",
                     {"context": self.context, "viewport": {"width": width, "height": height}})

    def screenshot(self, path):
        data = self.command("browsingContext.captureScreenshot", {"context": self.context})["data"]
        with open(path, "wb") as out:
            out.write(base64.b64decode(data))

    def quit(self):
        try:
            self.command("session.end", {})
        except Exception:  # noqa: BLE001 - the browser may be gone already
            pass
        self.loop.run_until_complete(self.socket.close())
        self.loop.close()
        self.process.terminate()
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            self.process.kill()
        shutil.rmtree(self.profile, ignore_errors=True)


START = {"chromium": chromium, "webkit": webkit, "firefox": Firefox}
