"""The browser page in Debian's headless Chromium, driven through WebDriver:
a fresh profile for each test class, the page loaded afresh for each test."""
import os
import re
import tempfile
import time
import unittest

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

PAGE = os.environ.get("TARVELON_PAGE", "")
DEFINITION = os.environ.get("TARVELON_DEFINITION", "")
CHROMIUM = os.environ.get("TARVELON_CHROMIUM", "/usr/bin/chromium")
CHROMEDRIVER = os.environ.get("TARVELON_CHROMEDRIVER", "/usr/bin/chromedriver")


def start_browser(width=1000, height=700):
    options = webdriver.ChromeOptions()
    options.binary_location = CHROMIUM
    profile = tempfile.TemporaryDirectory(prefix="tarvelon-chromium-")
    for arg in ["--headless", "--disable-gpu", "--no-first-run",
                "--disable-background-networking", "--disable-component-update",
                "--disable-sync", "--force-device-scale-factor=1",
                "--window-size=%d,%d" % (width, height), "--user-data-dir=" + profile.name]:
        options.add_argument(arg)
    # Chromium's sandbox cannot start as root; as anyone else it stays on.
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    driver = webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)
    driver._tarvelon_profile = profile
    return driver


def stop_browser(driver):
    driver.quit()
    driver._tarvelon_profile.cleanup()


class PageTest(unittest.TestCase):
    """Each test starts on the page as it opens."""

    url = None

    @classmethod
    def setUpClass(cls):
        if not PAGE or not os.path.exists(PAGE):
            raise unittest.SkipTest("TARVELON_PAGE names no page")
        cls.driver = start_browser()

    @classmethod
    def tearDownClass(cls):
        stop_browser(cls.driver)

    def setUp(self):
        self.load(self.url or "file://" + os.path.abspath(PAGE))

    def load(self, url):
        self.driver.get(url)
        self.wait_for("document.getElementById('Label1') !== null && "
                      "document.activeElement && document.activeElement.id === 'TabSheet1-tab'")

    def wait_for(self, script, timeout=10.0):
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            if self.driver.execute_script("return !!(" + script + ")"):
                return
            time.sleep(0.02)
        self.fail("the page never had " + script)

    # --- reading the page -------------------------------------------------

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def el(self, name):
        return self.driver.find_element("id", name)

    def focus_el(self, name):
        """The element of a component that takes the focus and carries its role."""
        return self.js("const e = document.getElementById(arguments[0]);"
                       "return e.matches('input, button, [role=slider]') ? e :"
                       " e.querySelector('input');", name)

    def text(self, name):
        return self.js("return document.getElementById(arguments[0]).textContent", name)

    def value(self, name):
        return self.focus_el(name).get_property("value")

    def style(self, name, prop):
        return self.js("return getComputedStyle(document.getElementById(arguments[0]))"
                       "[arguments[1]]", name, prop)

    def rect(self, name, within="Form1"):
        """The element's rectangle relative to another's, in CSS pixels."""
        return tuple(self.js(
            "const r = document.getElementById(arguments[0]).getBoundingClientRect();"
            "const o = document.getElementById(arguments[1]).getBoundingClientRect();"
            "return [r.left - o.left, r.top - o.top, r.width, r.height];", name, within))

    def label1_place(self):
        left, top, _, _ = self.rect("Label1", "TabSheet1")
        return round(left), round(top)

    def focused(self):
        """The component (or part) that has the focus."""
        return self.js(
            "let e = document.activeElement;"
            "while (e && !e.id) e = e.parentElement;"
            "return e ? e.id : null;")

    def selection(self, name):
        e = self.focus_el(name)
        return e.get_property("selectionStart"), e.get_property("selectionEnd")

    # --- acting on it -----------------------------------------------------

    def keys(self, *keys):
        ActionChains(self.driver).send_keys(*keys).perform()

    def chord(self, modifier, key):
        ActionChains(self.driver).key_down(modifier).send_keys(key).key_up(modifier).perform()

    def click(self, name):
        ActionChains(self.driver).move_to_element(self.el(name)).click().perform()

    def click_part(self, css):
        ActionChains(self.driver).move_to_element(
            self.driver.find_element("css selector", css)).click().perform()

    def type_into(self, name, text):
        self.focus(name)
        self.keys(text)

    def focus(self, name):
        """Gives the component the focus as a click on it would."""
        self.driver.execute_script("arguments[0].focus()", self.focus_el(name))

    def settle(self):
        """Lets the page handle what it was sent and draw."""
        self.js("return await new Promise(r => requestAnimationFrame(() => setTimeout(r, 0)))")

    def console_errors(self):
        return [e for e in self.driver.get_log("browser") if e["level"] == "SEVERE"]


Keys = Keys


def read_definition(path=DEFINITION):
    """Each component of the window definition: its class, parent and the
    integer properties, from the readable tree."""
    components = {}
    stack = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            s = line.strip()
            m = re.match(r"object (\w+): (\w+)", s)
            if m:
                name, cls = m.groups()
                components[name] = {"class": cls, "parent": stack[-1] if stack else None}
                stack.append(name)
                continue
            if s == "end":
                stack.pop()
                continue
            m = re.match(r"(\w+) = (-?\d+)$", s)
            if m and stack:
                components[stack[-1]][m.group(1)] = int(m.group(2))
    return components
