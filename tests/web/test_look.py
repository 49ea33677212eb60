"""The browser page beside the Linux build's window at 96 dpi: every
component's rectangle the same, the labels' widths within 3 %, and the
pixels the same but where text is drawn (the two draw glyphs differently)."""
import io
import os
import subprocess
import tempfile
import unittest

from PIL import Image, ImageChops, ImageDraw

from harness import PAGE, PageTest, read_definition

LINUX_LOOK = os.environ.get("TARVELON_LINUX_LOOK", "")
# Colour channels may differ this much (rounding of the same colour).
TOLERANCE = 24
# Outside text, at most this share of the client area's pixels may differ:
# the corners where two edges meet and the round radio buttons are drawn a
# little differently.
MOST_DIFFERING = 0.005

TEXT_BOXES = """
const f = document.getElementById('Form1').getBoundingClientRect(), out = [];
const walk = document.createTreeWalker(document.getElementById('Form1'), NodeFilter.SHOW_TEXT);
while (walk.nextNode()) {
  const n = walk.currentNode;
  if (!n.textContent.trim() || !n.parentElement.getClientRects().length) continue;
  const range = document.createRange();
  range.selectNodeContents(n);
  for (const b of range.getClientRects())
    out.push([b.left - f.left - 2, b.top - f.top - 2, b.right - f.left + 2, b.bottom - f.top + 2]);
}
// A field's text, and its caret, are drawn inside its edges.
for (const e of document.querySelectorAll('#Form1 input[type=text]')) {
  const b = e.getBoundingClientRect();
  if (b.width) out.push([b.left - f.left + 2, b.top - f.top + 2, b.right - f.left - 2, b.bottom - f.top - 2]);
}
return out;
"""


class LookTest(PageTest):
    @classmethod
    def setUpClass(cls):
        if not LINUX_LOOK:
            raise unittest.SkipTest("TARVELON_LINUX_LOOK names no program")
        if not PAGE or not os.path.exists(PAGE):
            raise unittest.SkipTest("no page: build it with scripts/build-web.sh")
        cls.linux = tempfile.TemporaryDirectory(prefix="tarvelon-linux-look-")
        subprocess.run([LINUX_LOOK, cls.linux.name], check=True, timeout=60,
                       env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
        cls.geometry = {}
        with open(os.path.join(cls.linux.name, "geometry.txt"), encoding="utf-8") as f:
            for line in f:
                page, name, *box = line.split()
                cls.geometry[(int(page), name)] = tuple(int(v) for v in box)
        super().setUpClass()

    @classmethod
    def tearDownClass(cls):
        super().tearDownClass()
        cls.linux.cleanup()

    def show_page(self, page):
        self.click("TabSheet%d-tab" % page)
        self.settle()

    def test_rectangles_as_on_linux(self):
        compared = set()
        for page in (1, 2):
            self.show_page(page)
            for (on, name), (x, y, w, h) in sorted(self.geometry.items()):
                if on != page or not self.js("return !!document.getElementById(arguments[0])",
                                             name):
                    continue
                if name.startswith("TabSheet") and not self.el(name).is_displayed():
                    continue
                with self.subTest(name):
                    got = tuple(round(v) for v in self.rect(name))
                    compared.add(name)
                    if name.startswith("Label"):
                        self.assertEqual(got[:2], (x, y))
                        self.assertLessEqual(abs(got[2] - w) / w, 0.03, (got, (x, y, w, h)))
                        # The Linux build draws the 8-point texts in the
                        # design's bitmap face, a pixel taller than the
                        # stand-in's line.
                        self.assertLessEqual(abs(got[3] - h), 1, (got, (x, y, w, h)))
                    else:
                        self.assertEqual(got, (x, y, w, h))
        # Every component of the definition inside the client area.
        self.assertEqual(compared, set(read_definition()) - {"Form1"})

    def test_pixels_as_on_linux_but_for_text(self):
        for page in (1, 2):
            with self.subTest(page=page):
                self.show_page(page)
                # Neither shows a focus mark: the page's focus goes where
                # nothing draws one, and the Linux window is grabbed inactive.
                self.js("document.activeElement.blur()")
                self.settle()
                shot = Image.open(io.BytesIO(self.el("Form1").screenshot_as_png)).convert("RGB")
                linux = Image.open(os.path.join(self.linux.name, "page%d.png" % page))
                linux = linux.convert("RGB")
                self.assertEqual(shot.size, linux.size)
                differs = ImageChops.difference(shot, linux).convert("L").point(
                    lambda v: 255 if v > TOLERANCE else 0)
                mask = Image.new("L", shot.size, 255)
                draw = ImageDraw.Draw(mask)
                for box in self.js(TEXT_BOXES):
                    draw.rectangle(box, fill=0)
                outside = ImageChops.multiply(differs, mask)
                count = sum(1 for v in outside.getdata() if v)
                print("page %d: %d pixels differ outside text" % (page, count))
                self.assertLessEqual(count, MOST_DIFFERING * shot.size[0] * shot.size[1])


if __name__ == "__main__":
    unittest.main()
