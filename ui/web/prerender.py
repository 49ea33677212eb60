#!/usr/bin/env python3
"""Runs the browser page once in a headless Chromium and writes the window
the program built there as HTML, for make_page.py to put into the page, so
that the browser draws the window before the program has started. The
program takes its own in its place (FormPeer): the two are the same elements
with the same attributes, and tests/web checks that they draw alike.

What the HTML alone does not keep is written into it: the fields' values and
the boxes' checks (properties the program sets), the element that has the
focus (data-focus, which the page's look draws as the focus), and the
window's place, which depends on the size of the browser's window: it is
written as the centred place for the window's outer size as measured here,
the place the program's form takes when it is centred on the screen."""
import argparse
import os
import pathlib
import sys
import tempfile
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

SNAPSHOT = """
const frame = document.querySelector('.window');
if (!frame || frame.style.display === 'none') return '';
const focused = document.activeElement;
const marked = focused && frame.contains(focused) ? focused : null;
if (marked) marked.setAttribute('data-focus', '');
const copy = frame.cloneNode(true);
if (marked) marked.removeAttribute('data-focus');
const originals = frame.querySelectorAll('input');
copy.querySelectorAll('input').forEach((input, i) => {
  const original = originals[i];
  if (original.type === 'text' && original.value !== '') input.setAttribute('value', original.value);
  if (original.checked) input.setAttribute('checked', '');
});
const centre = (size, outer) =>
  'max(0px, round(down, calc((' + size + ' - ' + outer + 'px) / 2), 1px))';
copy.style.left = centre('100vw', frame.offsetWidth);
copy.style.top = centre('100vh', frame.offsetHeight);
return copy.outerHTML;
"""


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--page", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--chromium", default="/usr/bin/chromium")
    parser.add_argument("--chromedriver", default="/usr/bin/chromedriver")
    args = parser.parse_args()
    options = webdriver.ChromeOptions()
    options.binary_location = args.chromium
    profile = tempfile.TemporaryDirectory(prefix="tarvelon-prerender-")
    for arg in ["--headless", "--disable-gpu", "--no-first-run",
                "--disable-background-networking", "--disable-component-update",
                "--disable-sync", "--force-device-scale-factor=1",
                "--window-size=1000,700", "--user-data-dir=" + profile.name]:
        options.add_argument(arg)
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    driver = webdriver.Chrome(service=Service(args.chromedriver), options=options)
    try:
        driver.get("file://" + os.path.abspath(args.page))
        # The program has shown its window and put the focus in it.
        end = time.monotonic() + 30
        while not driver.execute_script(
                "const frame = document.querySelector('.window');"
                "return !!(frame && frame.style.display !== 'none' &&"
                " frame.contains(document.activeElement))"):
            if time.monotonic() > end:
                sys.exit("prerender.py: the program never ran in " + args.page)
            time.sleep(0.05)
        time.sleep(0.1)
        html = driver.execute_script(SNAPSHOT)
    finally:
        driver.quit()
        profile.cleanup()
    pathlib.Path(args.out).write_text(html, encoding="utf-8")


if __name__ == "__main__":
    main()
