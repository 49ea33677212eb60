"""The main window on high-resolution screens: twice the device pixels, and a
font setting of 120 pixels per inch."""
import subprocess
import unittest

import pyatspi
from PIL import ImageChops

from harness import DESIGN, App, Display, wait_for

PAGE_ONE = [n for n, c in DESIGN.items() if c['parent'] == 'TabSheet1']
WINDOWED = [n for n in PAGE_ONE if DESIGN[n]['class'] != 'TLabel']
LABELS = [n for n in PAGE_ONE if DESIGN[n]['class'] == 'TLabel']


def overlaps(a, b):
    return (min(a[0] + a[2], b[0] + b[2]) > max(a[0], b[0]) and
            min(a[1] + a[3], b[1] + b[3]) > max(a[1], b[1]))


def box_of(image, colour):
    """The bounding box of the pixels of exactly that colour, or None."""
    channels = [c.point(lambda v, want=want: 255 if v == want else 0)
                for c, want in zip(image.convert('RGB').split(), colour)]
    mask = ImageChops.multiply(ImageChops.multiply(channels[0], channels[1]), channels[2])
    box = mask.getbbox()
    return None if box is None else (box[0], box[1], box[2] - box[0], box[3] - box[1])


class Run:
    """One run of the program on its own screen. Rectangles from the
    accessibility bus are in the program's own pixels; `scale` turns them
    into the screen's."""

    def __init__(self, scale=1, xft_dpi=None, **env):
        self.scale = scale
        self.display = Display(width=1280 * scale, height=1024 * scale)
        if xft_dpi:
            subprocess.run(['xrdb', '-merge'], input=f'Xft.dpi: {xft_dpi}\n', text=True,
                           env=self.display.env(), check=True)
        self.app = App(self.display, **env)
        self.window = self.app.window_geometry()
        page = self.app.page_origin()
        self.rects = {}
        for name in PAGE_ONE:
            x, y, w, h = self.app.rect(name)
            self.rects[name] = (x - page[0], y - page[1], w, h)

    def on_screen(self, name):
        return tuple(self.scale * v for v in self.app.rect(name))

    def ink(self, name):
        """How many pixels of a label's text are dark on the screen. The top
        rows are left out: at 1x Label5's meet the slider's tick marks."""
        x, y, w, h = self.on_screen(name)
        skip = 2 * self.scale
        image = self.app.grab((x, y + skip, w, h - skip)).convert('L')
        return sum(1 for v in image.getdata() if v < 128)

    def close(self):
        self.app.close()
        self.display.close()


class ScalingTest(unittest.TestCase):

    @classmethod
    def setUpClass(cls):
        cls.plain = Run()

    @classmethod
    def tearDownClass(cls):
        cls.plain.close()

    def run_with(self, **kwargs):
        run = Run(**kwargs)
        self.addCleanup(run.close)
        return run

    def test_twice_the_pixels_keeps_the_layout_and_label1s_place(self):
        double = self.run_with(scale=2, QT_SCALE_FACTOR='2')
        self.assertEqual(double.window[2:], (1460, 882))
        # In the program's own pixels everything stands exactly as at 1x; the
        # small labels' text, drawn from outlines here, measures a little
        # differently from the 1x bitmap face.
        for name in PAGE_ONE:
            with self.subTest(name):
                got, want = double.rects[name], self.plain.rects[name]
                if name in LABELS:
                    self.assertEqual(got[:2], want[:2])
                    self.assertTrue(all(abs(g - w) <= 3 for g, w in zip(got[2:], want[2:])),
                                    (got, want))
                else:
                    self.assertEqual(got, want)

        # On the screen: the keyboard gives Label1 a blue background; the
        # blue rectangle is where Label1 is, twice as large as at 1x.
        app = double.app
        app.key('Tab', 'Tab', 'Tab', 'Down', 'Down', 'Down', 'Down')
        wait_for('the blue label', lambda: box_of(double.display.screenshot(), (0, 0, 255)))
        blue = box_of(double.display.screenshot(), (0, 0, 255))
        self.assertEqual(blue, double.on_screen('Label1'))
        _, _, w, h = self.plain.rects['Label1']
        self.assertEqual(blue[2:], (2 * w, 2 * h))
        # Its place in the client area is twice its place at 1x; the tab
        # strip's height comes from its font and may differ by a pixel.
        plain = self.plain.on_screen('Label1')
        plain_x, plain_y = plain[0] - self.plain.window[0], plain[1] - self.plain.window[1]
        self.assertEqual(blue[0] - double.window[0], 2 * plain_x)
        self.assertLessEqual(abs(blue[1] - double.window[1] - 2 * plain_y), 2)
        self.assertEqual(plain_x, 24 + 2 + DESIGN['Label1']['Left'])

    def test_text_is_drawn_at_the_screens_resolution(self):
        # Drawn from outlines at the device's size, text covers four times
        # the pixels at 2x; a 1x picture of it would cover as many as at 1x.
        double = self.run_with(scale=2, QT_SCALE_FACTOR='2')
        for name in LABELS:
            with self.subTest(name):
                plain, doubled = self.plain.ink(name), double.ink(name)
                self.assertGreater(doubled, 3 * plain, (plain, doubled))

    def test_120_pixels_per_inch_scales_the_design_by_its_text_height(self):
        # The window font measures 16 pixels instead of 13: the definition is
        # scaled by 16/13 and drawn one pixel to one pixel.
        scaled = lambda v: int(v * 16 / 13 + 0.5)
        for setting, kwargs in [('QT_FONT_DPI', {'QT_FONT_DPI': '120'}),
                                ('Xft.dpi', {'xft_dpi': 120})]:
            with self.subTest(setting):
                run = self.run_with(**kwargs)
                self.assertEqual(run.window[2:], (scaled(730), scaled(441)))
                for name in WINDOWED:
                    d = DESIGN[name]
                    self.assertEqual(run.rects[name][:2], (scaled(d['Left']), scaled(d['Top'])),
                                     name)
                # Nothing meets that does not meet at 96 pixels per inch, and
                # every label is whole on the page.
                page_width = run.app.rect('TabSheet1')[2]
                for a in PAGE_ONE:
                    x, _, w, _ = run.rects[a]
                    self.assertLessEqual(x + w, page_width, a)
                    for b in PAGE_ONE:
                        if a < b and overlaps(run.rects[a], run.rects[b]):
                            self.assertTrue(overlaps(self.plain.rects[a], self.plain.rects[b]),
                                            f'{a} and {b} overlap')
                # Text grows with the setting, the window font's too.
                for name in LABELS:
                    self.assertGreater(run.ink(name), 1.2 * self.plain.ink(name), name)
                # Page two: the large label and the credit line fit too.
                run.app.key('ctrl+Tab')
                wait_for('page two', lambda: run.app.has_state('TabSheet2',
                                                               pyatspi.STATE_SHOWING))
                px, py, pw, _ = run.app.rect('TabSheet2')
                for name in ['Label6', 'Label7', 'Button2']:
                    x, y, w, _ = run.app.rect(name)
                    self.assertLessEqual(x - px + w, pw, name)
                    self.assertEqual((x - px, y - py), (scaled(DESIGN[name]['Left']),
                                                        scaled(DESIGN[name]['Top'])), name)


if __name__ == '__main__':
    unittest.main()
