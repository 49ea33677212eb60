"""The main window used with the mouse and by typing, seen on the screen."""
import unittest

import pyatspi

from harness import AppTestCase, colour_counts

CONGRATULATION = 'Ты нажал на кнопку! Молодец!!!'
REPLY = 'Я согласен с тобой!!!!!!!'
BLACK, WHITE, YELLOW = (0, 0, 0), (255, 255, 255), (255, 255, 0)


class MouseTest(AppTestCase):
    NAME = 'Ёжик'

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.display.map_letters(cls.NAME + 'Ян')

    def label1_image(self):
        return self.app.grab(self.app.rect('Label1'))

    def page_colour(self):
        # Between Button1 and Label1: nothing but the page there.
        x, y = self.app.page_origin()
        return self.display.screenshot().getpixel((x + 140, y + 20))

    def text_left(self, colour=BLACK):
        """The leftmost screen column of Label1's text, searched across the page."""
        ox, oy = self.app.page_origin()
        _, top, _, height = self.app.rect_in_page('Label1')
        band = self.display.screenshot().crop((ox + 135, oy + top, ox + 660, oy + top + height))
        for x in range(band.width):
            if any(band.getpixel((x, y)) == colour for y in range(band.height)):
                return x + 135
        return None

    def test_button_congratulates(self):
        before = self.label1_image()
        self.app.click('Button1')
        self.wait_equal('Label1 text', lambda: self.app.text('Label1'), CONGRATULATION)
        self.assertNotEqual(before.tobytes(), self.label1_image().tobytes())
        # The label grew to the longer text, keeping its place.
        x, y, w, _ = self.app.rect_in_page('Label1')
        self.assertEqual((x, y), (168, 8))
        self.assertGreater(w, 237)

    def test_typing_a_cyrillic_name_greets_after_every_letter(self):
        self.app.click('Edit1')
        typed = ''
        for letter in self.NAME:
            self.app.type(letter)
            typed += letter
            self.wait_equal('Edit1 text', lambda: self.app.text('Edit1'), typed)
            self.wait_equal('Label1 text', lambda: self.app.text('Label1'),
                            f'Здравствуй, {typed}! Как дела???')
        for _ in typed:
            self.app.key('BackSpace')
        self.wait_equal('Label1 text', lambda: self.app.text('Label1'), '')
        # An emptied label keeps a small patch of one space and one line.
        _, _, w, h = self.app.rect('Label1')
        self.assertTrue(0 < w < 10 and h > 15, (w, h))

    def test_middle_button_pastes_the_selection_and_greets(self):
        self.app.click('Edit1')
        self.app.type('Vasya')
        self.wait_equal('Edit1 text', lambda: self.app.text('Edit1'), 'Vasya')
        # A double click selects the word, which becomes the X selection.
        x, y, w, h = self.app.rect('Edit1')
        self.display.xdotool('mousemove', x + 12, y + h // 2, 'click', '--repeat', 2, '1')
        self.display.xdotool('mousemove', x + w - 4, y + h // 2, 'click', '2')
        self.wait_equal('Edit1 text', lambda: self.app.text('Edit1'), 'VasyaVasya')
        self.wait_equal('Label1 text', lambda: self.app.text('Label1'),
                        'Здравствуй, VasyaVasya! Как дела???')

    def pick_colour(self, index):
        combo = self.app.accessible('ComboBox1')
        x, y, w, h = self.app.extents(combo)
        self.app.click_at(x + w - 6, y + h // 2)  # the arrow button
        items = [c for c in combo if c.getRole() == pyatspi.ROLE_LIST][0]
        item = items[index]
        self.wait('the list to open', lambda: item.getState().contains(pyatspi.STATE_SHOWING)
                  and self.app.extents(item)[1] > y)
        ix, iy, iw, ih = self.app.extents(item)
        self.app.click_at(ix + iw // 3, iy + ih // 2)

    def test_each_colour_of_the_list_fills_label1(self):
        page = self.page_colour()
        rows = [  # in an order that changes the colour every time
            ('Синий', 4, (0, 0, 255)),
            ('Розовый', 3, (255, 0, 255)),
            ('Травяной', 2, (0, 255, 0)),
            ('Черный', 1, BLACK),
            ('Прозрачный', 0, page),
        ]
        for item, index, colour in rows:
            with self.subTest(item):
                self.pick_colour(index)
                self.wait_equal('ComboBox1 text', lambda: self.app.text('ComboBox1'), item)
                self.wait_equal('the most common colour in Label1',
                                lambda: max(colour_counts(self.label1_image()).items(),
                                            key=lambda kv: kv[1])[0], colour)
                if colour == BLACK:  # black on black: nothing else is left to see
                    self.assertEqual(set(colour_counts(self.label1_image())), {BLACK})

    def test_each_radio_button_colours_the_text(self):
        page = self.page_colour()
        rows = [
            ('RadioButton1', WHITE, BLACK),
            ('RadioButton2', YELLOW, WHITE),
            ('RadioButton3', BLACK, YELLOW),
        ]
        radios = ['RadioButton1', 'RadioButton2', 'RadioButton3']
        for radio, colour, previous in rows:
            with self.subTest(radio):
                self.app.click(radio, dx=6)
                self.wait('%s text pixels' % (colour,),
                          lambda: colour_counts(self.label1_image()).get(colour, 0) > 50)
                counts = colour_counts(self.label1_image())
                self.assertNotIn(previous, counts)
                self.assertEqual(max(counts.items(), key=lambda kv: kv[1])[0], page)
                checked = [r for r in radios if self.app.has_state(r, pyatspi.STATE_CHECKED)]
                self.assertEqual(checked, [radio])

    def slider_handle_centre(self):
        """The slider's handle, found on the screen: the only thing drawn in
        the bar's topmost rows."""
        x, y, w, h = self.app.rect('TrackBar1')
        row = self.app.grab((x, y + h // 8, w, 1))
        background = max(colour_counts(row).items(), key=lambda kv: kv[1])[0]
        xs = [i for i in range(w) if row.getpixel((i, 0)) != background]
        self.assertTrue(xs, 'no slider handle on the screen')
        return x + (xs[0] + xs[-1]) // 2, y + h // 4

    def test_dragging_the_slider_moves_label1(self):
        start_text = self.text_left()
        x, _, w, _ = self.app.rect('TrackBar1')
        rows = [  # where the drag ends -> the position it must give, or None: in between
            ('far left', x - 40, 0),
            ('far right', x + w + 40, 50),
            ('middle', x + w // 2, None),
        ]
        for name, end_x, expected in rows:
            with self.subTest(name):
                start = self.slider_handle_centre()
                self.app.drag(start, (end_x, start[1]))
                if expected is None:
                    self.wait('the slider to stop', lambda: 10 < self.app.value('TrackBar1') < 40)
                    expected = int(self.app.value('TrackBar1'))
                self.wait_equal('the slider position', lambda: self.app.value('TrackBar1'),
                                expected)
                self.wait_equal('Label1 left', lambda: self.app.rect_in_page('Label1')[0],
                                150 + expected)
                self.assertEqual(self.app.rect_in_page('Label1')[1], 8)
                # What a person sees: the text moved by as much as the label.
                self.assertEqual(self.text_left(), start_text + (150 + expected - 168))

    def test_spin_buttons_and_arrow_keys_set_the_font_size(self):
        ux, uy, uw, uh = self.app.rect('UpDown1')
        up, down = (ux + uw // 2, uy + uh // 4), (ux + uw // 2, uy + 3 * uh // 4)
        heights = {}

        def press(where, times):
            def act():
                for _ in range(times):
                    if where in ('Up', 'Down'):
                        self.app.key(where)
                    else:
                        self.app.click_at(*(up if where == 'up' else down))
            return act

        def type_into_edit2():
            self.app.click('Edit2')
            self.app.key('ctrl+a')
            self.app.type('20')

        rows = [  # action, Edit2 afterwards, Label1's size in points afterwards
            ('one click on the up button', press('up', 1), '15', 15),
            ('clicks past the top stop at 24', press('up', 11), '24', 24),
            ('clicks past the bottom stop at 8', press('down', 18), '8', 8),
            ('typing a number changes nothing yet', type_into_edit2, '20', 8),
            ('the Up key starts from the typed number', press('Up', 1), '21', 21),
            ('the Down key', press('Down', 2), '19', 19),
        ]
        for name, act, shown, points in rows:
            with self.subTest(name):
                act()
                self.wait_equal('Edit2 text', lambda: self.app.text('Edit2'), shown)
                if points in heights:
                    self.wait_equal('Label1 height', lambda: self.app.rect('Label1')[3],
                                    heights[points])
                else:
                    self.wait('Label1 to take the new size',
                              lambda: self.app.rect('Label1')[3] not in heights.values())
                    heights[points] = self.app.rect('Label1')[3]
        sizes = sorted(heights)
        self.assertEqual([heights[s] for s in sizes], sorted(heights[s] for s in sizes))
        self.assertGreater(heights[24], heights[8] * 2)

    def test_bottom_top_switch_moves_label1(self):
        for clicks, top in [(1, 320), (2, 8)]:
            with self.subTest(clicks=clicks):
                self.app.click('CheckBox1', dx=6)
                self.wait_equal('Label1 top', lambda: self.app.rect_in_page('Label1')[1], top)
                self.assertEqual(self.app.rect_in_page('Label1')[0], 168)
                self.assertIn(BLACK, colour_counts(self.label1_image()))

    def test_lock_switch_hides_label1_and_locks_its_controls(self):
        rect = self.app.rect('Label1')
        slider = self.app.value('TrackBar1')
        self.app.click('CheckBox2', dx=6)
        self.wait('Label1 to disappear', lambda: not self.app.has_state(
            'Label1', pyatspi.STATE_SHOWING))
        self.wait('its text to leave the screen',
                  lambda: BLACK not in colour_counts(self.app.grab(rect)))
        # Locked controls take no input; the button still works on the hidden label.
        self.app.click('Edit1')
        self.app.type('Ян')
        self.app.click('RadioButton1', dx=6)
        self.app.click('CheckBox1', dx=6)
        self.app.drag(self.slider_handle_centre(), (rect[0] + 600, rect[1]))
        self.app.click('Button1')
        self.wait_equal('Label1 text', lambda: self.app.text('Label1'), CONGRATULATION)
        self.assertEqual(self.app.text('Edit1'), '')
        self.assertTrue(self.app.has_state('RadioButton3', pyatspi.STATE_CHECKED))
        self.assertFalse(self.app.has_state('CheckBox1', pyatspi.STATE_CHECKED))
        self.assertEqual(self.app.value('TrackBar1'), slider)
        self.app.click('CheckBox2', dx=6)
        self.wait('Label1 to come back', lambda: self.app.has_state(
            'Label1', pyatspi.STATE_SHOWING))
        self.wait('its text on the screen', lambda: BLACK in colour_counts(self.label1_image()))
        self.assertEqual(self.app.rect('Label1')[:2], rect[:2])
        self.app.click('Edit1')
        self.app.type('Ян')
        self.wait_equal('Label1 text', lambda: self.app.text('Label1'),
                        'Здравствуй, Ян! Как дела???')

    def test_ok_on_page_two_replies(self):
        tabs = [c for c in self.app.accessible('PageControl1')
                if c.getRole() == pyatspi.ROLE_PAGE_TAB_LIST][0]

        def show_page(index):
            x, y, w, h = self.app.extents(tabs[index])
            self.app.click_at(x + w // 2, y + h // 2)
            self.wait('page %d' % (index + 1), lambda: self.app.has_state(
                'TabSheet%d' % (index + 1), pyatspi.STATE_SHOWING))

        show_page(1)
        purple = (128, 0, 128)
        self.wait('the purple claim', lambda: colour_counts(
            self.app.grab(self.app.rect('Label6'))).get(purple, 0) > 100)
        claim_width = self.app.rect('Label6')[2]
        self.app.click('Button2')
        self.wait_equal('Label6 text', lambda: self.app.text('Label6'), REPLY)
        self.assertLess(self.app.rect('Label6')[2], claim_width)
        show_page(0)
        show_page(1)
        self.assertEqual(self.app.text('Label6'), REPLY)
        self.assertGreater(colour_counts(self.app.grab(self.app.rect('Label6'))).get(purple, 0),
                           100)



class TalkativeProgramTest(AppTestCase):
    """A program that writes far more to standard error than a pipe holds
    (64 KiB) still answers: the harness keeps its output in a file."""
    app_env = {'QT_LOGGING_RULES': '*=true'}

    def test_button_congratulates_after_pages_of_messages(self):
        self.app.click('Button1')
        self.wait_equal('Label1 text', lambda: self.app.text('Label1'), CONGRATULATION)
        self.assertGreater(len(self.app.stderr()), 65536)


if __name__ == '__main__':
    unittest.main()
