"""What a screen reader gets from the main window over AT-SPI."""
import time
import unittest

import pyatspi
from gi.repository import GLib

from harness import DESIGN, AppTestCase

# Roles by their AT-SPI number: the names differ between releases (AT-SPI 2.52
# and later call a push button "button").
ROLES = {
    'TLabel': pyatspi.ROLE_LABEL, 'TEdit': pyatspi.ROLE_TEXT, 'TButton': pyatspi.ROLE_PUSH_BUTTON,
    'TComboBox': pyatspi.ROLE_COMBO_BOX, 'TCheckBox': pyatspi.ROLE_CHECK_BOX,
    'TRadioButton': pyatspi.ROLE_RADIO_BUTTON, 'TGroupBox': pyatspi.ROLE_PANEL,
    'TTrackBar': pyatspi.ROLE_SLIDER, 'TPageControl': pyatspi.ROLE_FILLER,
    'TTabSheet': pyatspi.ROLE_FILLER, 'TUpDown': pyatspi.ROLE_FILLER,
}
# The size field and its spin buttons are one spin button.
ROLES_BY_NAME = {'Edit2': pyatspi.ROLE_SPIN_BUTTON}
# What a screen reader says a control is: its own text, or the label naming it.
NAMES = {
    'Label2': 'Введи имя в текстовое поле:', 'Label1': 'Нажми слева на кнопку!',
    'Label3': 'Выбери фон из раскрывающего списка:', 'Label4': 'Размер: Положение:',
    'Label5': 'Левее Правее',
    'Edit1': 'Введи имя в текстовое поле:', 'Button1': 'Нажми', 'ComboBox1': 'Прозрачный',
    'CheckBox2': 'Заблокировать всё', 'GroupBox1': 'Выбери цвет текста:',
    'RadioButton1': 'Белый', 'RadioButton2': 'Желтый', 'RadioButton3': 'Черный',
    'Edit2': 'Размер:', 'CheckBox1': 'Внизу/вверху', 'TrackBar1': 'Положение:',
    'Label6': 'А здесь элементов управления нет!!!', 'Button2': 'OK',
}
PAGE_ONE = [n for n, c in DESIGN.items() if c['parent'] in ('TabSheet1', 'GroupBox1')]
PAGE_TWO = [n for n, c in DESIGN.items() if c['parent'] == 'TabSheet2']


class AccessibilityTest(AppTestCase):

    def check_controls(self, names, page):
        ox, oy = self.app.page_origin(page)
        for name in names:
            with self.subTest(name):
                design = DESIGN[name]
                acc = self.app.accessible(name)
                role = ROLES_BY_NAME.get(name, ROLES[design['class']])
                self.assertEqual(acc.getRole(), role, acc.getRoleName())
                if name in NAMES:
                    self.assertEqual(acc.name, NAMES[name])
                self.assertTrue(acc.getState().contains(pyatspi.STATE_SHOWING))
                x, y, w, h = self.app.extents(acc)
                left, top = design['Left'], design['Top']
                if design['parent'] == 'GroupBox1':
                    left += DESIGN['GroupBox1']['Left']
                    top += DESIGN['GroupBox1']['Top']
                self.assertEqual((x - ox, y - oy), (left, top))
                if design['class'] == 'TLabel':  # measured from the text
                    self.assertTrue(w > 0 and h > 0)
                elif design['class'] in ('TCheckBox', 'TRadioButton'):  # box and text only
                    self.assertEqual(h, design['Height'])
                    self.assertTrue(0 < w <= design['Width'], w)
                else:
                    self.assertEqual((w, h), (design['Width'], design['Height']))

    def test_every_control_has_its_role_text_and_place(self):
        self.check_controls(PAGE_ONE, 'TabSheet1')
        tabs = [c for c in self.app.accessible('PageControl1')
                if c.getRole() == pyatspi.ROLE_PAGE_TAB_LIST][0]
        self.assertEqual([t.name for t in tabs if t.getRole() == pyatspi.ROLE_PAGE_TAB],
                         ['Вкладка 1', 'Вкладка 2'])
        x, y, w, h = self.app.extents(tabs[1])
        self.app.click_at(x + w // 2, y + h // 2)
        self.wait('page two', lambda: self.app.has_state('TabSheet2', pyatspi.STATE_SHOWING))
        self.check_controls(PAGE_TWO, 'TabSheet2')
        self.assertFalse(self.app.has_state('Button1', pyatspi.STATE_SHOWING))

    @staticmethod
    def related(acc, relation):
        return [r.getTarget(i) for r in acc.getRelationSet()
                if r.getRelationType() == relation for i in range(r.getNTargets())]

    def test_fields_are_labelled_by_the_labels_that_name_them(self):
        for field, label in [('Edit1', 'Label2'), ('ComboBox1', 'Label3')]:
            with self.subTest(field):
                field_acc, label_acc = self.app.accessible(field), self.app.accessible(label)
                self.assertEqual(self.related(field_acc, pyatspi.RELATION_LABELLED_BY),
                                 [label_acc])
                self.assertEqual(self.related(label_acc, pyatspi.RELATION_LABEL_FOR),
                                 [field_acc])
        # Label4's words name two controls, each by its own words, and Label5
        # under the slider describes it: a reader that took either label as a
        # control's label would read all of its words with their spaces.
        for field in ['Edit2', 'TrackBar1']:
            with self.subTest(field):
                self.assertEqual(self.related(self.app.accessible(field),
                                              pyatspi.RELATION_LABELLED_BY), [])
        self.assertEqual(self.app.accessible('TrackBar1').description, 'Левее … Правее')
        value = self.app.accessible('Edit2').queryValue()
        self.assertEqual((value.minimumValue, value.maximumValue, value.currentValue),
                         (8, 24, 14))
        for label in ['Label1', 'Label4', 'Label5', 'Label6', 'Label7']:
            with self.subTest(label):
                self.assertEqual(self.related(self.app.accessible(label),
                                              pyatspi.RELATION_LABEL_FOR), [])

    def test_only_the_object_with_the_focus_says_focused(self):
        # A reader asking where the focus is takes the first object of the
        # tree that says focused: a hidden list item or a tab that is merely
        # current would send it elsewhere.
        def focused(node):
            found = [node] if node.getState().contains(pyatspi.STATE_FOCUSED) else []
            for child in node:
                found += focused(child)
            return found

        describe = lambda nodes: sorted((n.getRoleName(), n.name) for n in nodes)
        combo = self.app.accessible('ComboBox1')
        # The colour list's field holds the list's keyboard focus and says so
        # with it: one focus, which readers take as the field inside the list.
        field = [c for c in combo if c.getRole() in (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY)]
        self.assertEqual(len(field), 1, describe(list(combo)))
        tabs = [c for c in self.app.accessible('PageControl1')
                if c.getRole() == pyatspi.ROLE_PAGE_TAB_LIST][0]
        rows = [  # what the user does, the objects that then say focused
            ('at start', [], [tabs[0]]),
            ('Right to page two', ['Right'], [tabs[1]]),
            ('Left to page one', ['Left'], [tabs[0]]),
            ('Tab to the button', ['Tab'], [self.app.accessible('Button1')]),
            ('Tab, Tab to the colour list', ['Tab', 'Tab'], [combo] + field),
            ('the list dropped and closed', ['alt+Down', 'Escape'], [combo] + field),
            ('Tab to the size field', ['Tab'], [self.app.accessible('Edit2')]),
        ]
        for name, keys, expected in rows:
            with self.subTest(name):
                for key in keys:
                    self.app.key(key)
                    if key == 'alt+Down':
                        self.wait('the list dropped',
                                  lambda: combo[0].getState().contains(pyatspi.STATE_FOCUSED))
                self.wait_equal(name, lambda: describe(focused(self.app.frame)),
                                describe(expected))

    def test_radio_buttons_are_members_of_the_colour_group(self):
        group = self.app.accessible('GroupBox1')
        radios = [self.app.accessible(n) for n in ('RadioButton1', 'RadioButton2',
                                                   'RadioButton3')]
        self.assertEqual([c for c in group], radios)
        for radio in radios:
            with self.subTest(radio.name):
                self.assertEqual(self.related(radio, pyatspi.RELATION_LABELLED_BY), [group])
        self.assertEqual([r.getState().contains(pyatspi.STATE_CHECKED) for r in radios],
                         [False, False, True])

    def test_changes_of_label1_are_announced(self):
        events = []
        label1 = self.app.accessible('Label1')

        def record(event):
            if event.source == label1:
                events.append((event.type, event.detail1))

        kinds = ['object:property-change:accessible-name', 'object:state-changed:showing']
        for kind in kinds:
            pyatspi.Registry.registerEventListener(record, kind)
        self.addCleanup(lambda: [pyatspi.Registry.deregisterEventListener(record, k)
                                 for k in kinds])

        def announced(expected):
            context = GLib.MainContext.default()
            deadline = time.monotonic() + 15
            while expected not in events and time.monotonic() < deadline:
                while context.pending():
                    context.iteration(False)
                time.sleep(0.02)
            self.assertIn(expected, events)

        rows = [  # what the user does, what the screen reader hears about Label1
            ('Button1 pressed', lambda: self.app.click('Button1'),
             ('object:property-change:accessible-name', 0)),
            ('locked', lambda: self.app.click('CheckBox2', dx=6),
             ('object:state-changed:showing', 0)),
            ('unlocked', lambda: self.app.click('CheckBox2', dx=6),
             ('object:state-changed:showing', 1)),
        ]
        for name, act, expected in rows:
            with self.subTest(name):
                events.clear()
                act()
                announced(expected)
        self.assertEqual(label1.name, 'Ты нажал на кнопку! Молодец!!!')

    def test_locked_controls_are_not_sensitive(self):
        # The group box is drawn as enabled, but neither it nor its buttons take input.
        locked = ['Edit1', 'ComboBox1', 'Edit2', 'UpDown1', 'TrackBar1', 'CheckBox1', 'GroupBox1',
                  'RadioButton1', 'RadioButton2', 'RadioButton3']
        usable = ['Button1', 'CheckBox2']
        sensitive = lambda name: self.app.has_state(name, pyatspi.STATE_SENSITIVE)
        self.app.click('CheckBox2', dx=6)
        self.wait('the lock', lambda: not sensitive('Edit1'))
        for name in locked + usable:
            with self.subTest(locked=name):
                self.assertEqual(sensitive(name), name in usable)
        self.assertFalse(self.app.has_state('Label1', pyatspi.STATE_SHOWING))
        self.app.click('CheckBox2', dx=6)
        self.wait('the release', lambda: sensitive('Edit1'))
        for name in locked + usable:
            with self.subTest(released=name):
                self.assertTrue(sensitive(name))


if __name__ == '__main__':
    unittest.main()
