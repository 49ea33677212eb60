"""Performs the random-use test's events on the browser page with real mouse
and key input through WebDriver, and reports what the page shows; the test
(tests/model/RandomUseWebTest.cpp) talks to it one line at a time:

  open                         the page afresh            -> ok | fail
  event KIND TARGET KEY SHIFT CTRL VALUE TEXT            -> carets C A C2 A2
  state                                                   -> name=value ... (one line)

Texts travel as hexadecimal UTF-8 ("-" for none)."""
import os
import sys
import time

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.actions.wheel_input import ScrollOrigin
from selenium.webdriver.common.keys import Keys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import PAGE, start_browser, stop_browser  # noqa: E402

KEYS = {"Tab": Keys.TAB, "Left": Keys.ARROW_LEFT, "Right": Keys.ARROW_RIGHT,
        "Up": Keys.ARROW_UP, "Down": Keys.ARROW_DOWN, "Home": Keys.HOME, "End": Keys.END,
        "PageUp": Keys.PAGE_UP, "PageDown": Keys.PAGE_DOWN, "Space": Keys.SPACE,
        "Return": Keys.ENTER, "Backspace": Keys.BACKSPACE, "Escape": Keys.ESCAPE, "F4": Keys.F4}
THUMB = 11  # the slider's thumb width, its centre half of it in from the ends

STATE = """
const id = n => document.getElementById(n);
const rgb = c => '#' + c.match(/\\d+/g).slice(0, 3).map(v => (+v).toString(16).padStart(2, '0')).join('');
const sheet = id('TabSheet1').getBoundingClientRect(), l1 = id('Label1');
const r = l1.getBoundingClientRect();
let f = document.activeElement;
while (f && !f.id) f = f.parentElement;
let focus = f ? f.id : '(none)';
if (focus.endsWith('-tab')) focus = 'PageControl1';
const field = n => id(n).matches('input') ? id(n) : id(n).querySelector('input');
const sel = e => [e.selectionStart, e.selectionEnd];
const st = getComputedStyle(l1);
const out = {
  label1: l1.textContent, label1Colour: rgb(st.color), label1Background: rgb(st.backgroundColor),
  pageColour: rgb(getComputedStyle(id('TabSheet1')).backgroundColor),
  label1Left: Math.round(parseFloat(l1.style.left)), label1Top: Math.round(parseFloat(l1.style.top)),
  label1Visible: l1.style.display !== 'none',
  page: id('TabSheet1').style.display === 'none' ? 1 : 0, focus: focus,
  edit1: field('Edit1').value, edit2: field('Edit2').value, combo: field('ComboBox1').value,
  dropped: id('ComboBox1-list').style.display !== 'none',
  track: +id('TrackBar1').getAttribute('aria-valuenow'),
  checkBox1: field('CheckBox1').checked, checkBox2: field('CheckBox2').checked,
  radio1: field('RadioButton1').checked, radio2: field('RadioButton2').checked,
  radio3: field('RadioButton3').checked, label6: id('Label6').textContent,
};
const fe = ['Edit1', 'Edit2', 'ComboBox1'].includes(focus) ? field(focus) : null;
out.selStart = fe ? fe.selectionStart : -1;
out.selEnd = fe ? fe.selectionEnd : -1;
return out;
"""

CARETS = """
const c = e => e.selectionDirection === 'backward' ? [e.selectionStart, e.selectionEnd]
                                                    : [e.selectionEnd, e.selectionStart];
const a = document.activeElement;
const here = a && a.matches('input[type=text]') ? c(a) : [0, 0];
const e2 = document.getElementById('Edit2');
return here.concat(c(e2));
"""


def hexed(text):
    return text.encode("utf-8").hex() if text else "-"


def unhexed(text):
    return "" if text == "-" else bytes.fromhex(text).decode("utf-8")


class Driver:
    def __init__(self):
        self.d = start_browser()

    def js(self, script, *args):
        return self.d.execute_script(script, *args)

    def open(self):
        self.d.get("file://" + os.path.abspath(PAGE))
        end = time.monotonic() + 10
        while time.monotonic() < end:
            if self.js("return !!document.activeElement && "
                       "document.activeElement.id === 'TabSheet1-tab'"):
                return True
            time.sleep(0.02)
        return False

    def element(self, name):
        return self.d.find_element("id", name)

    def click_at(self, name, x, y):
        """A click at (x, y) in the element, or in the part of it inside the
        window for a label grown past the window's edge."""
        # A hidden element is clicked where it stands, on what is under it.
        box = self.js("const e = document.getElementById(arguments[0]);"
                      "let r = e.getBoundingClientRect();"
                      "if (!e.getClientRects().length) { const p ="
                      " e.parentElement.getBoundingClientRect(); r = {left: p.left +"
                      " parseFloat(e.style.left), top: p.top + parseFloat(e.style.top),"
                      " width: parseFloat(e.style.width), height: parseFloat(e.style.height)}; }"
                      "const f = document.getElementById('Form1').getBoundingClientRect();"
                      "return [r.left, r.top, r.width, r.height, f.left, f.top, f.right, f.bottom]",
                      name)
        left, top, width, height, fl, ft, fr, fb = box
        px, py = left + x, top + y
        if not (fl <= px < fr and ft <= py < fb):
            px = (max(left, fl) + min(left + width, fr)) / 2
            py = (max(top, ft) + min(top + height, fb)) / 2
        body = self.d.find_element("tag name", "body")
        br = self.js("const r = document.body.getBoundingClientRect(); return [r.width, r.height]")
        ActionChains(self.d).move_to_element_with_offset(
            body, int(px - br[0] / 2), int(py - br[1] / 2)).click().perform()

    def centre(self, name):
        r = self.js("const e = document.getElementById(arguments[0]);"
                    "return e.getClientRects().length ? [e.offsetWidth, e.offsetHeight] :"
                    " [parseFloat(e.style.width), parseFloat(e.style.height)]", name)
        return r[0] / 2, r[1] / 2

    def event(self, kind, target, key, shift, ctrl, value, text):
        d = self.d
        if kind == "Click":
            if target in ("SpinUp", "SpinDown"):
                part = "#UpDown1 ." + ("up" if target == "SpinUp" else "down")
                ActionChains(d).move_to_element(
                    d.find_element("css selector", part)).click().perform()
            else:
                self.click_at(target, *self.centre(target))
        elif kind == "ClickText":
            name = target
            field = "ComboBox1" if target == "ComboBox1" else name
            w, h = self.js("const e = document.getElementById(arguments[0]);"
                           "const f = e.matches('input') ? e : e.querySelector('input');"
                           "const r = f.getBoundingClientRect(), o = e.getBoundingClientRect();"
                           "return [r.left - o.left + r.width * arguments[1] / 100,"
                           " r.top - o.top + r.height / 2]", field, value)
            self.click_at(field, w, h)
        elif kind == "PickItem":
            ActionChains(d).move_to_element(
                d.find_element("css selector", "#ComboBox1 .dropbutton")).click().perform()
            if self.element("ComboBox1-list").is_displayed():
                ActionChains(d).move_to_element(
                    self.element("ComboBox1-item%d" % value)).click().perform()
        elif kind == "ClickTab":
            self.click_at("TabSheet%d-tab" % (value + 1), *self.centre("TabSheet%d-tab" % (value + 1)))
        elif kind == "Groove":
            width = self.js("return document.getElementById('TrackBar1').offsetWidth")
            self.click_at("TrackBar1", width - 2 if value else 1, 10)
        elif kind == "Drag":
            width = self.js("return document.getElementById('TrackBar1').offsetWidth")
            now = int(self.element("TrackBar1").get_attribute("aria-valuenow"))
            span = width - THUMB

            def x_of(p):
                return THUMB // 2 + span * p // 50

            thumb = d.find_element("css selector", "#TrackBar1 .thumb")
            chain = ActionChains(d).click_and_hold(thumb)
            step = (x_of(value) - x_of(now)) / 3
            moved = 0
            for n in range(1, 4):
                to = round(step * n)
                chain.move_by_offset(to - moved, 0)
                moved = to
            chain.release().perform()
        elif kind == "Press":
            chain = ActionChains(d)
            mods = ([Keys.SHIFT] if shift else []) + ([Keys.CONTROL] if ctrl else [])
            for m in mods:
                chain.key_down(m)
            chain.send_keys(KEYS[key])
            for m in reversed(mods):
                chain.key_up(m)
            chain.perform()
        elif kind == "Type":
            ActionChains(d).send_keys(text).perform()
        elif kind == "Paste":
            # Text put in as a paste or an input method puts it: one edit.
            # Chromium hands it to the field focused last when the focus is
            # elsewhere, where a paste would put nothing.
            if self.js("return !!document.activeElement && "
                       "document.activeElement.matches('input[type=text]')"):
                d.execute_cdp_cmd("Input.insertText", {"text": text})
        elif kind == "Wheel":
            # The wheel turned with Shift or Ctrl held. ChromeDriver gives the
            # held keys to the first turn of a chain only: a chain a notch.
            origin = ScrollOrigin.from_element(self.element(target))
            mods = ([Keys.SHIFT] if shift else []) + ([Keys.CONTROL] if ctrl else [])
            for _ in range(abs(value)):
                chain = ActionChains(d)
                for m in mods:
                    chain.key_down(m)
                chain.scroll_from_origin(origin, 0, -100 if value > 0 else 100)
                for m in reversed(mods):
                    chain.key_up(m)
                chain.perform()
        return self.js("return await new Promise(r => requestAnimationFrame(() => "
                       "setTimeout(() => r((" + "() => {" + CARETS + "})()), 0)))")

    def state(self):
        return self.js(STATE)


def main():
    driver = Driver()
    try:
        for line in sys.stdin:
            words = line.split()
            if not words:
                continue
            if words[0] == "open":
                reply = "ok" if driver.open() else "fail"
            elif words[0] == "event":
                kind, target, key, shift, ctrl, value, text = words[1:8]
                carets = driver.event(kind, target, key, shift == "1", ctrl == "1", int(value),
                                      unhexed(text))
                reply = "carets " + " ".join(str(int(c)) for c in carets)
            elif words[0] == "state":
                s = driver.state()
                reply = " ".join("%s=%s" % (k, hexed(str(v)) if isinstance(v, str) else
                                            (int(v) if not isinstance(v, bool) else int(v)))
                                 for k, v in s.items())
            else:
                reply = "unknown"
            sys.stdout.write(reply + "\n")
            sys.stdout.flush()
    finally:
        stop_browser(driver.d)


if __name__ == "__main__":
    main()
