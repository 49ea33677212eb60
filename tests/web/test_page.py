"""The browser build's page in a real headless Chromium: every behaviour of
both pages with real mouse and key input through WebDriver, the keyboard
paths, what Chromium's accessibility computes, and the geometry against the
window definition."""
import http.server
import os
import re
import tempfile
import threading
import unittest

from harness import PAGE, Keys, PageTest, read_definition

GREETING = "Здравствуй, %s! Как дела???"
CONGRATULATION = "Ты нажал на кнопку! Молодец!!!"
REPLY = "Я согласен с тобой!!!!!!!"
PROMPT = "Нажми слева на кнопку!"

FACE = "rgb(239, 239, 239)"  # the page's colour, clBtnFace
COLOURS = {"Прозрачный": FACE, "Черный": "rgb(0, 0, 0)", "Травяной": "rgb(0, 255, 0)",
           "Розовый": "rgb(255, 0, 255)", "Синий": "rgb(0, 0, 255)"}

# The labels as the Linux build measures them at 96 dpi (its offscreen Qt
# window, the same definition): width and height.
LINUX_LABELS = {"Label1": (227, 21), "Label2": (254, 21), "Label3": (351, 21),
                "Label4": (224, 21), "Label5": (238, 13), "Label6": (549, 36),
                "Label7": (267, 13)}


class StartTest(PageTest):
    def test_starting_values(self):
        self.assertEqual(self.driver.title, "Тарвелон")
        self.assertEqual(self.js("return document.documentElement.lang"), "ru")
        self.assertEqual(self.text("Label1"), PROMPT)
        self.assertEqual(self.value("Edit1"), "")
        self.assertEqual(self.value("Edit2"), "14")
        self.assertEqual(self.value("ComboBox1"), "Прозрачный")
        self.assertEqual(self.el("TrackBar1").get_attribute("aria-valuenow"), "18")
        self.assertFalse(self.focus_el("CheckBox1").get_property("checked"))
        self.assertFalse(self.focus_el("CheckBox2").get_property("checked"))
        self.assertEqual([self.focus_el("RadioButton%d" % i).get_property("checked")
                          for i in (1, 2, 3)], [False, False, True])
        self.assertEqual(self.label1_place(), (168, 8))
        self.assertEqual(self.style("Label1", "fontSize"), "19px")
        self.assertEqual(self.style("Label1", "fontWeight"), "700")
        self.assertEqual(self.style("Label1", "color"), "rgb(0, 0, 0)")
        self.assertEqual(self.style("Label1", "backgroundColor"), FACE)
        self.assertEqual(self.focused(), "TabSheet1-tab")
        self.assertTrue(self.el("TabSheet1").is_displayed())
        self.assertFalse(self.el("TabSheet2").is_displayed())
        self.assertEqual(self.console_errors(), [])

    def test_title_bar_above_the_client_area(self):
        bar = self.js("const b = document.querySelector('.window .titlebar').getBoundingClientRect();"
                      "const f = document.getElementById('Form1').getBoundingClientRect();"
                      "return [b.bottom <= f.top, b.width >= f.width - 2,"
                      " document.querySelector('.window .titlebar .caption').textContent];")
        self.assertEqual(bar, [True, True, "Тарвелон"])

    def test_nothing_is_fetched(self):
        # Every resource is inside the page; the policy would stop any other.
        self.assertEqual(self.js("return performance.getEntriesByType('resource').length"), 0)
        policy = self.js("return document.querySelector("
                         "'meta[http-equiv=Content-Security-Policy]').content")
        self.assertIn("default-src 'none'", policy)
        self.assertTrue(self.js("return document.fonts.check('bold 19px \"Tarvelon Sans\"')"))


# Each element of the window, in order: its tag, attributes, the fields'
# values and checks, its text, its rectangle on the page and whether it has
# the focus (the window written into the page marks it with data-focus). The
# window's own place is its rectangle: it is written into the page as the
# centred place for any size of the browser's window.
WINDOW_TREE = """
const frame = arguments[0] ? document.querySelector('#prerender > .window')
                           : document.querySelector('body > .window');
if (!frame) return null;
const walk = n => {
  if (n.nodeType === Node.TEXT_NODE) return {text: n.data};
  const attrs = {};
  for (const a of n.attributes) attrs[a.name] = a.value;
  let focused = n === document.activeElement;
  if ('data-focus' in attrs) { focused = true; delete attrs['data-focus']; }
  if (n === frame) {
    const style = document.createElement('div').style;
    style.cssText = attrs.style || '';
    style.removeProperty('left');
    style.removeProperty('top');
    attrs.style = style.cssText;
  }
  const r = n.getBoundingClientRect();
  const node = {tag: n.tagName, attrs, focused,
                rect: [r.left, r.top, r.width, r.height].map(v => Math.round(v * 100) / 100),
                children: [...n.childNodes].map(walk)};
  if (n.tagName === 'INPUT') {
    // The program sets these as properties; the written window has them as
    // the attributes that give them.
    node.value = n.value;
    node.checked = n.checked;
    delete attrs.value;
    delete attrs.checked;
  }
  return node;
};
return walk(frame);
"""


class PrerenderTest(PageTest):
    """The window written into the page at build time, which the browser draws
    before the program runs, is the program's own: the same elements with the
    same attributes, values, focus and places, drawn to the same pixels, in
    browser windows of several sizes (the window centred, or at the corner
    when it does not fit)."""

    SIZES = [(1000, 700), (1001, 701), (600, 400)]

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        # The same page with the program taken out: only what was written
        # into it is drawn.
        page = open(PAGE, encoding="utf-8").read()
        still, count = re.subn(r'<script type="text/plain" id="program">.*?</script>\s*<script>.*?</script>',
                               "", page, flags=re.S)
        if count != 1:
            raise AssertionError("the page holds no program script to take out")
        cls.folder = tempfile.TemporaryDirectory(prefix="tarvelon-prerender-test-")
        cls.still = os.path.join(cls.folder.name, "still.html")
        with open(cls.still, "w", encoding="utf-8") as f:
            f.write(still)

    @classmethod
    def tearDownClass(cls):
        super().tearDownClass()
        cls.folder.cleanup()

    def tearDown(self):
        self.driver.set_window_size(1000, 700)

    def still_window(self):
        self.driver.get("file://" + self.still)
        self.js("return document.fonts.ready.then(() => true)")
        self.settle()
        return self.js(WINDOW_TREE, True), self.driver.get_screenshot_as_png()

    def programs_window(self):
        self.load("file://" + os.path.abspath(PAGE))
        self.settle()
        return self.js(WINDOW_TREE, False), self.driver.get_screenshot_as_png()

    def test_written_window_is_the_programs_own(self):
        for width, height in self.SIZES:
            with self.subTest(size=(width, height)):
                self.driver.set_window_size(width, height)
                written, written_pixels = self.still_window()
                self.assertIsNotNone(written, "the page holds no written window")
                built, built_pixels = self.programs_window()
                self.maxDiff = None
                self.assertEqual(written, built)
                self.assertTrue(written_pixels == built_pixels,
                                "the written window is drawn otherwise than the program's")

    def test_program_puts_its_window_in_place_of_the_written_one(self):
        self.assertIsNone(self.js("return document.getElementById('prerender')"))
        self.assertEqual(self.js("return document.querySelectorAll('.window').length"), 1)
        self.assertEqual(self.js("return document.querySelectorAll('[id=Label1]').length"), 1)
        # Only the program's window answers: a click reaches the core.
        self.click("Button1")
        self.assertEqual(self.text("Label1"), CONGRATULATION)


class ServedTest(PageTest):
    """The same page from a plain static web server."""

    @classmethod
    def setUpClass(cls):
        if not PAGE or not os.path.exists(PAGE):
            raise unittest.SkipTest("TARVELON_PAGE names no page")
        folder = os.path.dirname(os.path.abspath(PAGE))

        class Quiet(http.server.SimpleHTTPRequestHandler):
            def __init__(self, *a, **k):
                super().__init__(*a, directory=folder, **k)

            def log_message(self, *a):
                pass

        cls.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Quiet)
        threading.Thread(target=cls.server.serve_forever, daemon=True).start()
        cls.url = "http://127.0.0.1:%d/%s" % (cls.server.server_port, os.path.basename(PAGE))
        super().setUpClass()

    @classmethod
    def tearDownClass(cls):
        super().tearDownClass()
        cls.server.shutdown()

    def test_served_page_works_and_fetches_nothing_more(self):
        self.click("Button1")
        self.assertEqual(self.text("Label1"), CONGRATULATION)
        self.assertEqual(self.js("return performance.getEntriesByType('resource').length"), 0)


class GreetingTest(PageTest):
    def test_typed_names(self):
        # name typed, what Label1 shows (an "&" underlines the next character)
        cases = [
            ("letters", "Вася", GREETING % "Вася"),
            ("percent and a letter", "%d", GREETING % "%d"),
            ("only spaces", "   ", GREETING % "   "),
            ("percent pattern", "%s%%", GREETING % "%s%%"),
            ("ampersand", "a&b", GREETING % "ab"),
        ]
        for what, name, shown in cases:
            with self.subTest(what):
                self.setUp()
                self.type_into("Edit1", name)
                self.assertEqual(self.text("Label1"), shown)
        self.assertEqual(self.js("return document.querySelector('#Label1 u').textContent"), "b")

    def test_each_letter_then_emptied(self):
        self.focus("Edit1")
        for n, letter in enumerate("Вася", 1):
            self.keys(letter)
            self.assertEqual(self.text("Label1"), GREETING % "Вася"[:n])
        self.keys(Keys.BACKSPACE * 4)
        self.assertEqual(self.text("Label1"), "")
        _, _, width, height = self.rect("Label1")
        # An empty label keeps the width of a space and one line's height.
        self.assertTrue(3 <= width <= 8, width)
        self.assertEqual(height, 21)

    def test_congratulation_by_mouse_enter_and_space(self):
        for how in ("mouse", "Enter", "Space"):
            with self.subTest(how):
                self.setUp()
                self.type_into("Edit1", "Петя")
                if how == "mouse":
                    self.click("Button1")
                else:
                    self.focus("Button1")
                    self.keys(Keys.ENTER if how == "Enter" else Keys.SPACE)
                self.assertEqual(self.text("Label1"), CONGRATULATION)
                self.type_into("Edit1", "!")
                self.assertEqual(self.text("Label1"), GREETING % "Петя!")


class ColourListTest(PageTest):
    def colour(self):
        return self.style("Label1", "backgroundColor")

    def test_picked_by_mouse(self):
        for item, colour in list(COLOURS.items())[1:] + [("Прозрачный", FACE)]:
            with self.subTest(item):
                self.click_part("#ComboBox1 .dropbutton")
                self.assertTrue(self.el("ComboBox1-list").is_displayed())
                index = list(COLOURS).index(item)
                self.click_part("#ComboBox1-item%d" % index)
                self.assertFalse(self.el("ComboBox1-list").is_displayed())
                self.assertEqual(self.value("ComboBox1"), item)
                self.assertEqual(self.colour(), colour)
                self.assertEqual(self.focused(), "ComboBox1")

    def test_arrows_step_and_stop_at_the_ends(self):
        self.focus("ComboBox1")
        names = list(COLOURS)
        for n in range(1, 6):
            self.keys(Keys.ARROW_DOWN)
            item = names[min(n, 4)]
            self.assertEqual((self.value("ComboBox1"), self.colour()), (item, COLOURS[item]))
        self.keys(Keys.ARROW_UP * 5)
        self.assertEqual((self.value("ComboBox1"), self.colour()), ("Прозрачный", FACE))

    def test_dropped_by_key_and_closed(self):
        for opener, closer in ((Keys.F4, Keys.ENTER), (Keys.F4, Keys.ESCAPE)):
            with self.subTest(closer=closer):
                self.setUp()
                self.focus("ComboBox1")
                self.keys(opener)
                self.assertTrue(self.el("ComboBox1-list").is_displayed())
                self.assertEqual(self.focus_el("ComboBox1").get_attribute("aria-expanded"), "true")
                self.keys(Keys.ARROW_DOWN, Keys.ARROW_DOWN)
                self.assertEqual(
                    self.focus_el("ComboBox1").get_attribute("aria-activedescendant"),
                    "ComboBox1-item2")
                self.keys(closer)
                self.assertFalse(self.el("ComboBox1-list").is_displayed())
                self.assertEqual((self.value("ComboBox1"), self.colour()),
                                 ("Травяной", COLOURS["Травяной"]))
        self.focus("ComboBox1")
        self.chord(Keys.ALT, Keys.ARROW_DOWN)
        self.assertTrue(self.el("ComboBox1-list").is_displayed())

    def test_completion_and_backspace(self):
        self.focus("Edit1")
        self.keys(Keys.TAB)  # Tab selects the whole text
        self.assertEqual(self.selection("ComboBox1"), (0, len("Прозрачный")))
        self.keys("с")
        self.assertEqual(self.value("ComboBox1"), "Синий")
        self.assertEqual(self.selection("ComboBox1"), (1, 5))
        self.assertEqual(self.colour(), COLOURS["Синий"])
        self.keys(Keys.BACKSPACE)
        self.assertEqual(self.value("ComboBox1"), "С")
        self.assertEqual(self.colour(), COLOURS["Синий"])
        self.keys("xyz")
        self.assertEqual(self.value("ComboBox1"), "Сxyz")
        self.assertEqual(self.colour(), COLOURS["Синий"])
        # Typed again over the whole text: a word that begins an item.
        self.js("arguments[0].select()", self.focus_el("ComboBox1"))
        self.keys("ТРА")
        self.assertEqual(self.value("ComboBox1"), "Травяной")
        self.assertEqual(self.colour(), COLOURS["Травяной"])


class SpinTest(PageTest):
    def size(self):
        return self.style("Label1", "fontSize"), self.value("Edit2")

    def test_buttons_to_both_ends(self):
        for n in range(15, 25):
            self.click_part("#UpDown1 .up")
            self.assertEqual(self.size(), ("%dpx" % round(n * 96 / 72), str(n)))
        self.click_part("#UpDown1 .up")
        self.assertEqual(self.size(), ("32px", "24"))
        self.assertEqual(self.focused(), "Edit2")
        self.assertEqual(self.focus_el("Edit2").get_attribute("aria-valuenow"), "24")
        for _ in range(20):
            self.click_part("#UpDown1 .down")
        self.assertEqual(self.size(), ("11px", "8"))

    def test_arrow_keys_and_typed_numbers(self):
        self.focus("Edit2")
        self.keys(Keys.ARROW_UP)
        self.assertEqual(self.size(), ("20px", "15"))
        self.keys(Keys.ARROW_DOWN * 3)
        self.assertEqual(self.size(), ("16px", "12"))
        # A typed number changes nothing until the position next moves, and
        # the next press goes on from it.
        self.js("arguments[0].select()", self.focus_el("Edit2"))
        self.keys("20")
        self.assertEqual(self.size(), ("16px", "20"))
        self.keys(Keys.ARROW_UP)
        self.assertEqual(self.size(), ("28px", "21"))

    def test_wheel_over_the_focused_field(self):
        from selenium.webdriver.common.action_chains import ActionChains
        from selenium.webdriver.common.actions.wheel_input import ScrollOrigin
        self.focus("Edit2")
        origin = ScrollOrigin.from_element(self.focus_el("Edit2"))
        ActionChains(self.driver).scroll_from_origin(origin, 0, -100).perform()
        self.settle()
        self.assertEqual(self.value("Edit2"), "15")
        # Each report is a notch here (Chromium's wheelDelta of 120).
        ActionChains(self.driver).scroll_from_origin(origin, 0, 100).scroll_from_origin(
            origin, 0, 100).perform()
        self.settle()
        self.assertEqual(self.value("Edit2"), "13")


class SliderTest(PageTest):
    def test_keys(self):
        # key, Label1's left edge after it (150 + the position)
        cases = [(Keys.ARROW_RIGHT, 169), (Keys.ARROW_DOWN, 170), (Keys.ARROW_LEFT, 169),
                 (Keys.PAGE_DOWN, 171), (Keys.PAGE_UP, 169), (Keys.END, 200),
                 (Keys.ARROW_RIGHT, 200), (Keys.HOME, 150), (Keys.ARROW_UP, 150)]
        self.focus("TrackBar1")
        for key, left in cases:
            self.keys(key)
            self.assertEqual(self.label1_place(), (left, 8))
            self.assertEqual(self.el("TrackBar1").get_attribute("aria-valuenow"), str(left - 150))

    def test_mouse(self):
        from selenium.webdriver.common.action_chains import ActionChains
        thumb = self.driver.find_element("css selector", "#TrackBar1 .thumb")
        # Dragged to the right end and past it, then to the left end.
        ActionChains(self.driver).click_and_hold(thumb).move_by_offset(400, 0).release().perform()
        self.assertEqual(self.label1_place(), (200, 8))
        ActionChains(self.driver).click_and_hold(thumb).move_by_offset(-100, 0).move_by_offset(
            -300, 0).release().perform()
        self.assertEqual(self.label1_place(), (150, 8))
        # A press on the channel right of the thumb pages towards it.
        track = self.el("TrackBar1")
        ActionChains(self.driver).move_to_element_with_offset(track, 60, 0).click().perform()
        self.assertEqual(self.label1_place(), (152, 8))
        self.assertEqual(self.focused(), "TrackBar1")

    def test_every_notification_moves_the_label(self):
        # A drag is a notification for each step: the label follows each.
        from selenium.webdriver.common.action_chains import ActionChains
        self.js("window.lefts = []; new MutationObserver(() => window.lefts.push("
                "document.getElementById('Label1').style.left)).observe("
                "document.getElementById('Label1'), {attributes: true});")
        thumb = self.driver.find_element("css selector", "#TrackBar1 .thumb")
        chain = ActionChains(self.driver).click_and_hold(thumb)
        for _ in range(5):
            chain.move_by_offset(9, 0)
        chain.release().perform()
        lefts = [int(v[:-2]) for v in self.js("return window.lefts")]
        self.assertEqual(lefts, sorted(lefts))
        self.assertGreaterEqual(len(set(lefts)), 4)
        self.assertEqual(self.label1_place()[0], lefts[-1])


class SwitchesTest(PageTest):
    def test_bottom_and_top(self):
        for n, top in enumerate((320, 8, 320), 1):
            self.click("CheckBox1")
            self.assertEqual(self.label1_place(), (168, top))
            self.assertEqual(self.focus_el("CheckBox1").get_property("checked"), n % 2 == 1)
        self.focus("CheckBox1")
        self.keys(Keys.SPACE)
        self.assertEqual(self.label1_place(), (168, 8))

    def test_radio_colours_and_a_second_click(self):
        cases = [("RadioButton1", "rgb(255, 255, 255)"), ("RadioButton2", "rgb(255, 255, 0)"),
                 ("RadioButton2", "rgb(255, 255, 0)"), ("RadioButton3", "rgb(0, 0, 0)")]
        for radio, colour in cases:
            self.click(radio)
            self.assertEqual(self.style("Label1", "color"), colour)
            self.assertEqual([self.focus_el("RadioButton%d" % i).get_property("checked")
                              for i in (1, 2, 3)], [radio.endswith(str(i)) for i in (1, 2, 3)])

    def test_arrows_move_the_selection_round(self):
        self.focus("RadioButton3")
        self.keys(Keys.ARROW_DOWN)
        self.assertEqual(self.focused(), "RadioButton1")
        self.assertEqual(self.style("Label1", "color"), "rgb(255, 255, 255)")
        self.keys(Keys.ARROW_LEFT)
        self.assertEqual(self.focused(), "RadioButton3")
        self.assertEqual(self.style("Label1", "color"), "rgb(0, 0, 0)")

    def test_lock_and_unlock(self):
        locked = ["Edit1", "ComboBox1", "Edit2", "CheckBox1"]
        for _ in range(2):
            self.click("CheckBox2")
            self.assertFalse(self.el("Label1").is_displayed())
            for name in locked + ["RadioButton1", "RadioButton3"]:
                self.assertTrue(self.focus_el(name).get_property("disabled"), name)
            self.assertEqual(self.el("TrackBar1").get_attribute("aria-disabled"), "true")
            self.assertEqual(self.el("GroupBox1").get_attribute("aria-disabled"), "true")
            self.assertTrue(self.js("return document.querySelector('#UpDown1 .up').disabled"))
            # The group box's buttons look as before.
            self.assertEqual(self.style("RadioButton1", "color"), "rgb(0, 0, 0)")
            self.assertFalse(self.focus_el("Button1").get_property("disabled"))
            # Tab passes over what is locked.
            self.focus("Button1")
            self.keys(Keys.TAB)
            self.assertEqual(self.focused(), "CheckBox2")
            self.keys(Keys.TAB)
            self.assertEqual(self.focused(), "TabSheet1-tab")
            # The spin buttons and the slider take no mouse.
            self.click_part("#UpDown1 .up")
            self.assertEqual(self.value("Edit2"), "14")
            self.click("Button1")
            self.click("CheckBox2")
            self.assertTrue(self.el("Label1").is_displayed())
            self.assertEqual(self.text("Label1"), CONGRATULATION)
            for name in locked:
                self.assertFalse(self.focus_el(name).get_property("disabled"), name)
            self.assertIsNone(self.el("TrackBar1").get_attribute("aria-disabled"))


class PageTwoTest(PageTest):
    def test_reply_and_it_stays(self):
        self.click("TabSheet2-tab")
        self.assertTrue(self.el("Label6").is_displayed())
        self.assertFalse(self.el("Label1").is_displayed())
        self.assertEqual(self.text("Label6"), "А здесь элементов управления нет!!!")
        for _ in range(2):
            self.click("Button2")
            self.assertEqual(self.text("Label6"), REPLY)
        self.click("TabSheet1-tab")
        self.click("TabSheet2-tab")
        self.assertEqual(self.text("Label6"), REPLY)
        # The lock on page one does not reach page two.
        self.click("TabSheet1-tab")
        self.click("CheckBox2")
        self.click("TabSheet2-tab")
        self.assertFalse(self.focus_el("Button2").get_property("disabled"))


class KeyboardTest(PageTest):
    ORDER = ["TabSheet1-tab", "Button1", "Edit1", "ComboBox1", "Edit2", "TrackBar1", "CheckBox1",
             "CheckBox2", "RadioButton3"]

    def test_tab_and_shift_tab_in_the_order_of_the_definition(self):
        for name in self.ORDER[1:] + self.ORDER[:1]:
            self.keys(Keys.TAB)
            self.assertEqual(self.focused(), name)
        for name in reversed(self.ORDER):
            self.chord(Keys.SHIFT, Keys.TAB)
            self.assertEqual(self.focused(), name)

    def test_tab_selects_the_whole_field(self):
        self.type_into("Edit1", "Вася")
        self.keys(Keys.TAB, Keys.TAB)
        self.assertEqual(self.focused(), "Edit2")
        self.assertEqual(self.selection("Edit2"), (0, 2))
        self.chord(Keys.SHIFT, Keys.TAB)
        self.chord(Keys.SHIFT, Keys.TAB)
        self.assertEqual(self.selection("Edit1"), (0, 4))

    def test_ctrl_tab_and_the_arrows_on_the_tabs(self):
        self.chord(Keys.CONTROL, Keys.TAB)
        self.assertTrue(self.el("TabSheet2").is_displayed())
        self.assertEqual(self.focused(), "TabSheet2-tab")
        self.chord(Keys.CONTROL, Keys.TAB)  # round to the first
        self.assertTrue(self.el("TabSheet1").is_displayed())
        self.keys(Keys.ARROW_RIGHT)
        self.assertTrue(self.el("TabSheet2").is_displayed())
        self.keys(Keys.ARROW_LEFT)
        self.assertTrue(self.el("TabSheet1").is_displayed())
        # From inside the page too.
        self.focus("Edit1")
        self.chord(Keys.CONTROL, Keys.TAB)
        self.assertTrue(self.el("TabSheet2").is_displayed())
        self.keys(Keys.TAB)
        self.assertEqual(self.focused(), "Button2")

    def test_arrows_on_buttons_and_check_boxes_move_the_focus(self):
        self.focus("Button1")
        self.keys(Keys.ARROW_RIGHT)
        self.assertEqual(self.focused(), "Edit1")
        self.focus("CheckBox1")
        self.keys(Keys.ARROW_DOWN)
        self.assertEqual(self.focused(), "CheckBox2")
        self.keys(Keys.ARROW_UP)
        self.assertEqual(self.focused(), "CheckBox1")
        self.assertFalse(self.focus_el("CheckBox1").get_property("checked"))


class PressTest(PageTest):
    def test_a_press_on_what_takes_no_focus_leaves_the_focus(self):
        from selenium.webdriver.common.action_chains import ActionChains
        # what is pressed, and whether the lock is on
        cases = [("Label2", False), ("Label5", False), ("GroupBox1", False),
                 ("TabSheet1", False), ("Edit1", True), ("RadioButton1", True)]
        for name, locked in cases:
            with self.subTest(name):
                self.setUp()
                if locked:
                    self.click("CheckBox2")
                self.focus("Button1")
                ActionChains(self.driver).move_to_element_with_offset(
                    self.el(name), -self.el(name).rect["width"] // 2 + 3, 0).click().perform()
                self.assertEqual(self.focused(), "Button1")


class AccessibilityTest(PageTest):
    def test_names_and_roles_as_chromium_computes_them(self):
        # component, computed role, computed name
        cases = [
            ("Button1", "button", "Нажми"),
            ("Edit1", "textbox", "Введи имя в текстовое поле:"),
            ("ComboBox1", "combobox", "Выбери фон из раскрывающего списка:"),
            ("Edit2", "spinbutton", "Размер:"),
            ("TrackBar1", "slider", "Положение:"),
            ("CheckBox1", "checkbox", "Внизу/вверху"),
            ("CheckBox2", "checkbox", "Заблокировать всё"),
            ("GroupBox1", "radiogroup", "Выбери цвет текста:"),
            ("RadioButton1", "radio", "Белый"),
            ("RadioButton2", "radio", "Желтый"),
            ("RadioButton3", "radio", "Черный"),
            ("TabSheet1-tab", "tab", "Вкладка 1"),
            ("TabSheet2-tab", "tab", "Вкладка 2"),
            ("TabSheet1", "tabpanel", "Вкладка 1"),
        ]
        for name, role, label in cases:
            with self.subTest(name):
                e = self.focus_el(name) or self.el(name)
                if name in ("GroupBox1", "TabSheet1") or name.endswith("-tab"):
                    e = self.el(name)
                self.assertEqual((e.aria_role, e.accessible_name), (role, label))
        tabs = self.driver.find_element("css selector", "#PageControl1 .tabs")
        self.assertEqual(tabs.aria_role, "tablist")

    def test_values_states_and_description(self):
        spin = self.focus_el("Edit2")
        self.assertEqual([spin.get_attribute(a) for a in
                          ("aria-valuemin", "aria-valuemax", "aria-valuenow")], ["8", "24", "14"])
        self.focus("Edit2")
        self.keys(Keys.ARROW_UP)
        self.assertEqual(spin.get_attribute("aria-valuenow"), "15")
        slider = self.el("TrackBar1")
        self.assertEqual([slider.get_attribute(a) for a in
                          ("aria-valuemin", "aria-valuemax", "aria-valuenow")], ["0", "50", "18"])
        self.assertEqual(slider.get_attribute("aria-description"), "Левее … Правее")
        self.assertEqual(self.el("TabSheet1-tab").get_attribute("aria-selected"), "true")
        self.click("RadioButton1")
        self.assertEqual(self.js("return document.querySelector('#RadioButton1 input')"
                                 ".matches(':checked')"), True)

    def test_one_polite_announcement_for_a_typed_name(self):
        region = self.el("announcer")
        self.assertEqual(region.get_attribute("aria-live"), "polite")
        self.js("window.said = []; const r = document.getElementById('announcer');"
                "new MutationObserver(() => window.said.push(r.textContent)).observe("
                "r, {childList: true, characterData: true, subtree: true});")
        self.type_into("Edit1", "Вася")
        self.wait_for("window.said.length > 0", timeout=5)
        self.js("return await new Promise(r => setTimeout(r, 1500))")
        self.assertEqual(self.js("return window.said"), [GREETING % "Вася"])


class ErrorBoxTest(PageTest):
    """A definition that does not load: the error box, in the page's own
    dialog, with the application's title and the loader's message."""

    url = "file://" + os.path.abspath(os.environ.get("TARVELON_BROKEN_PAGE", "/nonexistent"))

    def load(self, url):
        self.driver.get(url)
        self.wait_for("document.getElementById('error').open")

    def test_error_box(self):
        dialog = self.el("error")
        self.assertEqual(dialog.aria_role, "dialog")
        self.assertEqual(dialog.accessible_name, "Тарвелон")
        self.assertEqual(self.text("error-message"),
                         "TFORM1:3:3: unknown property 'Captoin' for TForm1 'Form1'")
        self.assertIsNone(self.js("return document.getElementById('Form1')"))
        button = self.driver.find_element("css selector", "#error button")
        self.assertEqual(button.accessible_name, "OK")
        button.click()
        self.assertFalse(self.js("return document.getElementById('error').open"))


class GeometryTest(PageTest):
    def test_controls_stand_where_the_definition_puts_them(self):
        definition = read_definition()
        self.assertEqual(self.rect("Form1", "Form1")[2:], (definition["Form1"]["ClientWidth"],
                                                           definition["Form1"]["ClientHeight"]))

        def page_of(name):
            while name and definition[name]["class"] != "TTabSheet":
                name = definition[name]["parent"]
            return name or "TabSheet1"

        for name, c in definition.items():
            if c["parent"] is None or c["class"] in ("TTabSheet", "TLabel"):
                continue
            with self.subTest(name):
                self.click(page_of(name) + "-tab")
                got = tuple(round(v) for v in self.rect(name, c["parent"]))
                self.assertEqual(got, (c["Left"], c["Top"], c["Width"], c["Height"]))

    def test_labels_as_on_linux(self):
        definition = read_definition()
        for page in ("TabSheet1", "TabSheet2"):
            self.click(page + "-tab")
            for name, (width, height) in LINUX_LABELS.items():
                if definition[name]["parent"] != page:
                    continue
                with self.subTest(name):
                    left, top, w, h = self.rect(name, page)
                    self.assertEqual((round(left), round(top)),
                                     (definition[name]["Left"], definition[name]["Top"]))
                    self.assertLessEqual(abs(w - width) / width, 0.03, (w, width))
                    # The Linux build draws the 8-point texts in the design's
                    # bitmap face, a pixel taller than the stand-in's line.
                    self.assertLessEqual(abs(h - height), 1, (h, height))

    def test_page_sits_inside_the_page_control(self):
        # As on Linux: the tab strip above, the frame's two pixels around.
        self.assertEqual(tuple(round(v) for v in self.rect("TabSheet1", "PageControl1")),
                         (2, 21, 677, 370))


if __name__ == "__main__":
    unittest.main()
