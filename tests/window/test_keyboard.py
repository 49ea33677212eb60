"""The whole window used from the keyboard alone, with the focus always in sight."""
import unittest

import pyatspi

from harness import AppTestCase, colour_counts

PAGE_ONE_FORWARD = ['PageControl1', 'Button1', 'Edit1', 'ComboBox1', 'Edit2', 'TrackBar1',
                    'CheckBox1', 'CheckBox2', 'RadioButton3']


class KeyboardTest(AppTestCase):

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.display.map_letters('Ян')

    def focus_node(self, name):
        """Where a control's focus shows on the bus: a page control's current
        tab, or the control itself."""
        acc = self.app.accessible(name)
        if name.startswith('PageControl'):
            tabs = [c for c in acc if c.getRole() == pyatspi.ROLE_PAGE_TAB_LIST][0]
            return [t for t in tabs if t.getState().contains(pyatspi.STATE_SELECTED)][0]
        return acc

    def focused(self, name):
        return self.focus_node(name).getState().contains(pyatspi.STATE_FOCUSED)

    def image(self, name):
        x, y, w, h = self.app.extents(self.focus_node(name))
        return self.app.grab((x - 2, y - 2, w + 4, h + 4)).tobytes()

    def move_focus(self, keys, expected, others, unfocused=None):
        """Presses keys and checks that the focus went to expected, that no
        other control claims it, and that the focus shows: the control that
        gets it looks different, and the one that loses it goes back to the
        look it had before it was focused (unfocused maps a name to that look,
        and learns the look of each control as it gains the focus). A field's
        caret blinks, so each look is awaited, never sampled once: the one
        losing the focus is first awaited showing it (its caret on)."""
        unfocused = {} if unfocused is None else unfocused
        losing = [n for n in others if self.focused(n)]
        for name in losing:
            if name in unfocused:
                self.wait(name + ' showing its focus',
                          lambda: self.image(name) != unfocused[name])
        before = {n: self.image(n) for n in [expected] + losing}
        self.app.key(*keys)
        self.wait(expected + ' focused', lambda: self.focused(expected))
        claimed = [n for n in others if n != expected and self.focused(n)]
        self.assertEqual(claimed, [], 'focused besides ' + expected)
        self.wait('the focus to show on ' + expected,
                  lambda: self.image(expected) != before[expected])
        for name in losing:
            if name in unfocused:
                self.wait('the focus mark to leave ' + name,
                          lambda: self.image(name) == unfocused[name])
            else:
                self.wait('the focus mark to leave ' + name,
                          lambda: self.image(name) != before[name])
        unfocused[expected] = before[expected]

    def test_tab_and_shift_tab_walk_page_one_in_order(self):
        self.wait('the tab strip focused at start', lambda: self.focused('PageControl1'))
        cycle = PAGE_ONE_FORWARD + PAGE_ONE_FORWARD[:1]
        unfocused = {}
        for name in cycle[1:]:
            with self.subTest(tab_to=name):
                self.move_focus(['Tab'], name, PAGE_ONE_FORWARD, unfocused)
        for name in reversed(cycle[:-1]):
            with self.subTest(shift_tab_to=name):
                self.move_focus(['shift+Tab'], name, PAGE_ONE_FORWARD, unfocused)

    def label1_background(self):
        counts = colour_counts(self.app.grab(self.app.rect('Label1')))
        return max(counts.items(), key=lambda kv: kv[1])[0]

    def test_every_action_by_keyboard(self):
        app = self.app
        left = lambda: app.rect_in_page('Label1')[0]
        top = lambda: app.rect_in_page('Label1')[1]
        page = self.label1_background()
        rows = [  # focus on, keys, what changes, expected
            ('Button1', ['space'], lambda: app.text('Label1'), 'Ты нажал на кнопку! Молодец!!!'),
            ('Edit1', ['Я', 'н'], lambda: app.text('Label1'), 'Здравствуй, Ян! Как дела???'),
            ('ComboBox1', ['Down'], self.label1_background, (0, 0, 0)),
            ('ComboBox1', ['Up'], self.label1_background, page),
            ('Edit2', ['Up'], lambda: app.text('Edit2'), '15'),
            ('Edit2', ['Down', 'Down'], lambda: app.text('Edit2'), '13'),
            ('TrackBar1', ['Right'], left, 169),
            ('TrackBar1', ['Left', 'Left'], left, 167),
            ('CheckBox1', ['space'], top, 320),
            ('CheckBox1', ['space'], top, 8),
            ('RadioButton3', ['Up'], lambda: app.has_state('RadioButton2', pyatspi.STATE_CHECKED),
             True),
            ('RadioButton2', ['Up'], lambda: 'colour %s' % (
                (255, 255, 255) in colour_counts(app.grab(app.rect('Label1')))), 'colour True'),
            ('RadioButton1', ['Down'], lambda: app.has_state('RadioButton2', pyatspi.STATE_CHECKED),
             True),
        ]
        for name, keys, probe, expected in rows:
            with self.subTest(f'{"+".join(keys)} on {name}'):
                self.tab_to(name)
                for k in keys:
                    if len(k) == 1:
                        self.app.type(k)
                    else:
                        self.app.key(k)
                self.wait_equal(name, probe, expected)

    def current_focus(self):
        return [n for n in PAGE_ONE_FORWARD + ['RadioButton1', 'RadioButton2']
                if self.focused(n)]

    def tab_to(self, name):
        for _ in range(len(PAGE_ONE_FORWARD) + 1):
            now = self.current_focus()
            if now == [name]:
                return
            self.app.key('Tab')
            self.wait('the focus to move on from %s' % now, lambda: self.current_focus() != now)
        self.fail('Tab never reached ' + name)

    def test_lock_by_keyboard_takes_locked_controls_out_of_the_tab_order(self):
        for _ in range(PAGE_ONE_FORWARD.index('CheckBox2')):
            self.app.key('Tab')
        self.wait('CheckBox2 focused', lambda: self.focused('CheckBox2'))
        self.app.key('space')
        self.wait('Label1 hidden', lambda: not self.app.has_state('Label1', pyatspi.STATE_SHOWING))
        for name in ['PageControl1', 'Button1', 'CheckBox2']:
            with self.subTest(tab_to=name):
                self.move_focus(['Tab'], name, PAGE_ONE_FORWARD)
        self.app.key('space')
        self.wait('Label1 shown', lambda: self.app.has_state('Label1', pyatspi.STATE_SHOWING))
        self.move_focus(['Tab'], 'RadioButton3', PAGE_ONE_FORWARD)

    def test_ctrl_tab_changes_pages_and_page_two_answers_space(self):
        def showing(page):
            return self.app.has_state(page, pyatspi.STATE_SHOWING)
        rows = [  # keys, page shown afterwards
            (['ctrl+Tab'], 'TabSheet2'),
            (['ctrl+Tab'], 'TabSheet1'),   # wraps round
            (['ctrl+shift+Tab'], 'TabSheet2'),
        ]
        for keys, page in rows:
            with self.subTest('+'.join(keys) + ' to ' + page):
                self.app.key(*keys)
                self.wait(page + ' shown', lambda: showing(page))
        self.move_focus(['Tab'], 'Button2', ['PageControl1', 'Button2'])
        self.app.key('space')
        self.wait_equal('Label6', lambda: self.app.text('Label6'), 'Я согласен с тобой!!!!!!!')
        # From inside the page too, and the reply stays.
        self.app.key('ctrl+shift+Tab')
        self.wait('page one shown', lambda: showing('TabSheet1'))
        self.app.key('ctrl+Tab')
        self.wait('page two shown', lambda: showing('TabSheet2'))
        self.assertEqual(self.app.text('Label6'), 'Я согласен с тобой!!!!!!!')


if __name__ == '__main__':
    unittest.main()
