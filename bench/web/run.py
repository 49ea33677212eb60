#!/usr/bin/env python3
"""Times the browser page in Debian's headless Chromium beside a bare page
with the same controls written by hand: navigation to the first drawing
(Chromium's first contentful paint), loads interleaved; when the program's
window takes the place of the one written into the page; input to the next
frame for a key in Edit1 and a click on Button1; and the bytes the page
loads, plain and gzip. Writes bench/web/RESULTS.md.

  bench/web/run.py [loads, default 20]   (after scripts/build-web.sh)"""
import gzip
import os
import pathlib
import statistics
import sys
import time

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent.parent / "tests" / "web"))
from harness import start_browser, stop_browser  # noqa: E402

PAGE = pathlib.Path(os.environ.get("TARVELON_PAGE", HERE.parent.parent / "build-web" / "tarvelon.html"))
BARE = HERE / "bare.html"

FRAME_AFTER = """
window.lags = [];
for (const type of ['keydown', 'click']) {
  window.addEventListener(type, e => {
    const at = e.timeStamp;
    requestAnimationFrame(t => lags.push([type, t - at]));
  }, true);
}
"""


def first_paint(driver, url):
    driver.get(url)
    end = time.monotonic() + 10
    while time.monotonic() < end:
        fcp = driver.execute_script(
            "const e = performance.getEntriesByName('first-contentful-paint');"
            "return e.length ? e[0].startTime : null")
        if fcp is not None:
            return fcp
        time.sleep(0.01)
    raise RuntimeError("no first paint for " + url)


# When the program's form has put its window in place of the one written
# into the page (which is what is drawn first).
TAKEOVER = """
new MutationObserver((changes, observer) => {
  for (const change of changes)
    for (const node of change.removedNodes)
      if (node.id === 'prerender') {
        window.tarvelonTakeover = performance.now();
        observer.disconnect();
      }
}).observe(document, {childList: true, subtree: true});
"""


def takeover(driver, url):
    driver.get(url)
    end = time.monotonic() + 10
    while time.monotonic() < end:
        at = driver.execute_script("return window.tarvelonTakeover || null")
        if at is not None:
            return at
        time.sleep(0.01)
    raise RuntimeError("the program never took over in " + url)


def main():
    loads = int(sys.argv[1]) if len(sys.argv) > 1 else 20
    driver = start_browser()
    try:
        times = {"page": [], "bare": []}
        for _ in range(loads):
            for name, path in (("page", PAGE), ("bare", BARE)):
                times[name].append(first_paint(driver, "file://" + str(path)))
        # Apart from the timed loads: the observer is a script of its own.
        driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": TAKEOVER})
        taken = [takeover(driver, "file://" + str(PAGE)) for _ in range(min(loads, 20))]
        from selenium.webdriver.common.action_chains import ActionChains
        driver.get("file://" + str(PAGE))
        time.sleep(0.5)
        driver.execute_script(FRAME_AFTER)
        driver.execute_script("document.getElementById('Edit1').focus()")
        for letter in "абвгдежзийклмнопрсту":
            ActionChains(driver).send_keys(letter).perform()
        button = driver.find_element("id", "Button1")
        for _ in range(20):
            ActionChains(driver).move_to_element(button).click().perform()
        time.sleep(0.2)
        lags = driver.execute_script("return lags")
    finally:
        stop_browser(driver)
    raw = PAGE.read_bytes()
    packed = len(gzip.compress(raw, 9))
    med = {k: statistics.median(v) for k, v in times.items()}
    # Chromium gives the paint's time in steps of a few milliseconds: the
    # mean shows what the median's steps hide.
    mean = {k: statistics.fmean(v) for k, v in times.items()}
    key = [t for kind, t in lags if kind == "keydown"]
    click = [t for kind, t in lags if kind == "click"]
    lines = [
        "# The browser page, timed",
        "",
        "Debian's headless Chromium (%s loads of each page, interleaved; "
        "`bench/web/run.py`)." % loads,
        "",
        "| What | Page | Bare page | Ratio |",
        "|---|---|---|---|",
        "| navigation to first paint, median | %.1f ms | %.1f ms | %.2f |"
        % (med["page"], med["bare"], med["page"] / med["bare"]),
        "| navigation to first paint, mean | %.1f ms | %.1f ms | %.2f |"
        % (mean["page"], mean["bare"], mean["page"] / mean["bare"]),
        "| navigation to first paint, range | %.1f–%.1f ms | %.1f–%.1f ms | |"
        % (min(times["page"]), max(times["page"]), min(times["bare"]), max(times["bare"])),
        "",
        "The first drawing is the window written into the page at build time; the "
        "program's own window takes its place %.1f ms after navigation (median of %d "
        "loads, %.1f–%.1f ms)." % (statistics.median(taken), len(taken), min(taken), max(taken)),
        "",
        "| Input to the next frame | Median | Slowest |",
        "|---|---|---|",
        "| a key in Edit1 (%d) | %.1f ms | %.1f ms |" % (len(key), statistics.median(key), max(key)),
        "| a click on Button1 (%d) | %.1f ms | %.1f ms |"
        % (len(click), statistics.median(click), max(click)),
        "",
        "Bytes the page loads: %d plain, %d gzip (`build-web/tarvelon.html`, everything "
        "inside it)." % (len(raw), packed),
        "",
    ]
    (HERE / "RESULTS.md").write_text("\n".join(lines), encoding="utf-8")
    print("\n".join(lines))


if __name__ == "__main__":
    main()
