"""What an accessibility client (a screen reader's activate command, voice
control, switch access, a test library such as dogtail) does to the window
over AT-SPI, without a key or a click: its actions, values, texts and item
selections run the window's rules as the user's own input does, and the lock
refuses them as it refuses a click."""
import unittest

import pyatspi

from harness import AppTestCase, colour_counts

GREETING = 'Здравствуй, {}! Как дела???'
START = 'Нажми слева на кнопку!'
WHITE, BLUE = (255, 255, 255), (0, 0, 255)


class AssistiveInputTest(AppTestCase):

    def act(self, name, action):
        self.act_on(self.app.accessible(name), action)

    def act_on(self, acc, action):
        actions = acc.queryAction()
        names = [actions.getName(i) for i in range(actions.nActions)]
        self.assertIn(action, names, acc.name)
        actions.doAction(names.index(action))

    def set_value(self, name, value):
        self.app.accessible(name).queryValue().currentValue = value

    def field(self, name):
        """The editable text of a field, or of the colour list's field."""
        acc = self.app.accessible(name)
        if acc.getRole() == pyatspi.ROLE_COMBO_BOX:
            acc = [c for c in acc if c.getRole() == pyatspi.ROLE_TEXT][0]
        return acc.queryEditableText()

    def items(self):
        combo = self.app.accessible('ComboBox1')
        return [c for c in combo if c.getRole() == pyatspi.ROLE_LIST][0]

    def label1(self):
        return self.app.rect_in_page('Label1')

    def label1_colour(self):
        image = self.app.grab(self.app.rect('Label1'))
        return max(colour_counts(image).items(), key=lambda kv: kv[1])[0]

    def test_actions_run_the_rules(self):
        rows = [  # the control, its action, what the rules then make of the window
            ('CheckBox1', 'Toggle', 'Label1 at the bottom', lambda: self.label1()[1] == 320),
            ('CheckBox1', 'Toggle', 'Label1 at the top', lambda: self.label1()[1] == 8),
            ('RadioButton1', 'Toggle', 'white text',
             lambda: colour_counts(self.app.grab(self.app.rect('Label1'))).get(WHITE, 0) > 50),
            ('TrackBar1', 'Increase', 'Label1 one step right', lambda: self.label1()[0] == 169),
            ('TrackBar1', 'Decrease', 'Label1 back', lambda: self.label1()[0] == 168),
            ('Edit2', 'Increase', 'the size field up', lambda: self.app.text('Edit2') == '15'),
            ('Button1', 'Press', 'the congratulation',
             lambda: self.app.text('Label1') == 'Ты нажал на кнопку! Молодец!!!'),
            ('CheckBox2', 'Toggle', 'the lock: Label1 hidden and Edit1 locked',
             lambda: not self.app.has_state('Label1', pyatspi.STATE_SHOWING)
             and not self.app.has_state('Edit1', pyatspi.STATE_SENSITIVE)),
            ('CheckBox2', 'Toggle', 'the release',
             lambda: self.app.has_state('Label1', pyatspi.STATE_SHOWING)
             and self.app.has_state('Edit1', pyatspi.STATE_SENSITIVE)),
        ]
        for name, action, what, holds in rows:
            with self.subTest(f'{name} {action}: {what}'):
                self.act(name, action)
                self.wait(what, holds)
        self.assertTrue(self.app.has_state('RadioButton1', pyatspi.STATE_CHECKED))
        self.assertFalse(self.app.has_state('RadioButton3', pyatspi.STATE_CHECKED))
        self.assertFalse(self.app.has_state('CheckBox2', pyatspi.STATE_CHECKED))
        # The size field's value followed its step.
        self.assertEqual(self.app.value('Edit2'), 15)

    def test_values_and_texts_run_the_rules(self):
        self.set_value('TrackBar1', 30)
        self.wait_equal('Label1 left', lambda: self.label1()[0], 180)
        self.assertEqual(self.app.value('TrackBar1'), 30)

        height = self.label1()[3]
        self.set_value('Edit2', 20)
        self.wait_equal('the size field', lambda: self.app.text('Edit2'), '20')
        self.wait('a larger Label1', lambda: self.label1()[3] > height)
        self.assertEqual(self.app.value('Edit2'), 20)
        self.act('Edit2', 'Decrease')
        self.wait_equal('the size field', lambda: self.app.text('Edit2'), '19')

        edit1 = self.field('Edit1')
        rows = [  # the edit, the field's text and the greeting after it
            ('the text set', lambda: edit1.setTextContents('Петя'), 'Петя'),
            ('a text inserted', lambda: edit1.insertText(4, 'н', len('н')), 'Петян'),
            ('a text deleted', lambda: edit1.deleteText(0, 1), 'етян'),
        ]
        for what, edit, text in rows:
            with self.subTest(what):
                edit()
                self.wait_equal('Edit1 text', lambda: self.app.text('Edit1'), text)
                self.wait_equal('the greeting', lambda: self.app.text('Label1'),
                                GREETING.format(text))

        self.field('ComboBox1').setTextContents('Синий')
        self.wait_equal('the colour list', lambda: self.app.text('ComboBox1'), 'Синий')
        self.wait_equal('Label1 on blue', self.label1_colour, BLUE)
        self.field('ComboBox1').setTextContents('Синева')
        self.wait_equal('the colour list', lambda: self.app.text('ComboBox1'), 'Синева')
        self.assertEqual(self.label1_colour(), BLUE, 'a text that is no item keeps the colour')

    def test_the_closed_lists_items_are_nowhere_and_selectable(self):
        items = self.items()
        self.assertEqual([i.name for i in items],
                         ['Прозрачный', 'Черный', 'Травяной', 'Розовый', 'Синий'])
        for item in items:
            with self.subTest(item.name):
                self.assertFalse(item.getState().contains(pyatspi.STATE_SHOWING))
                self.assertEqual(self.app.extents(item)[2:], (0, 0))
        # Each way a client selects an item: its action, the list's row, and
        # the selection interface where the toolkit offers one.
        ways = [('the item pressed', 'Травяной', (0, 255, 0),
                 lambda: self.act_on(items[2], 'Press')),
                ('the row selected', 'Синий', BLUE, lambda: items.queryTable().addRowSelection(4))]
        try:
            selection = items.querySelection()
            ways.append(('the item selected', 'Черный', (0, 0, 0),
                         lambda: selection.selectChild(1)))
        except NotImplementedError:
            pass  # (Qt offers the selection interface from 6.5 on)
        for what, text, colour, select in ways:
            with self.subTest(what):
                select()
                self.wait_equal('the colour list', lambda: self.app.text('ComboBox1'), text)
                self.wait_equal('Label1 colour', self.label1_colour, colour)
        # Dropped down by its action, the list is on the screen with its items.
        self.act_on(self.app.accessible('ComboBox1'), 'Press')
        self.wait('the list shown', lambda: items[0].getState().contains(pyatspi.STATE_SHOWING))
        self.assertGreater(self.app.extents(items[0])[2], 0)
        self.act_on(self.app.accessible('ComboBox1'), 'Press')
        self.wait('the list closed',
                  lambda: not items[0].getState().contains(pyatspi.STATE_SHOWING))

    def test_the_lock_refuses_every_client(self):
        self.app.click('CheckBox2', dx=6)
        self.wait('the lock', lambda: not self.app.has_state('Edit1', pyatspi.STATE_SENSITIVE))
        attempts = [
            lambda: self.set_value('TrackBar1', 45),
            lambda: self.act('TrackBar1', 'Increase'),
            lambda: self.set_value('Edit2', 20),
            lambda: self.act('Edit2', 'Increase'),
            lambda: self.field('Edit1').setTextContents('Петя'),
            lambda: self.field('ComboBox1').setTextContents('Черный'),
            lambda: self.act('ComboBox1', 'Press'),
            lambda: self.act_on(self.items()[4], 'Press'),
            lambda: self.act('CheckBox1', 'Toggle'),
            lambda: self.act('RadioButton1', 'Toggle'),
        ]
        for attempt in attempts:
            attempt()
        self.assertFalse(self.items()[0].getState().contains(pyatspi.STATE_SHOWING),
                         'the locked list stays closed')
        self.app.click('CheckBox2', dx=6)
        self.wait('the release', lambda: self.app.has_state('Label1', pyatspi.STATE_SHOWING))
        self.assertEqual(self.app.text('Label1'), START)
        self.assertEqual(self.label1()[:2], (168, 8))
        self.assertEqual(self.app.text('Edit1'), '')
        self.assertEqual(self.app.text('ComboBox1'), 'Прозрачный')
        self.assertEqual(self.app.text('Edit2'), '14')
        self.assertEqual(self.app.value('TrackBar1'), 18)
        self.assertFalse(self.app.has_state('CheckBox1', pyatspi.STATE_CHECKED))
        self.assertTrue(self.app.has_state('RadioButton3', pyatspi.STATE_CHECKED))
        self.assertNotEqual(self.label1_colour(), (0, 0, 0))


if __name__ == '__main__':
    unittest.main()
