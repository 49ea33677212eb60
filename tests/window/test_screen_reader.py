"""What the Orca screen reader says while a blind user walks both pages by keyboard.

Orca runs for real (Debian's orca package) on the test's own X server and
session bus, with its speech only written to a file (orca/logspeech.py, set
in orca/user-settings.conf for Orca 43 and 48, and in orca/orca.keyfile, read
through GSettings, for Orca 50 and later), in English so that its own words
do not depend on the locales installed. Each step presses keys and waits
until what must be said has been said, in order: a step's speech is looked
for after what the step before it was heard to say. Where Orca 43 (Debian
12) and Orca 48 (Debian 13) legitimately word things differently, both are
accepted; Orca 51 (Debian testing) says what Orca 48 says.
Orca's position speaking (off unless the user turns it on) is on, so that
what stands in a set says where ("2 of 3"): the program gives the set, Orca
decides whether to say it.
"""
import os
import re
import shutil
import signal
import subprocess
import tempfile
import time
import unittest

from harness import HERE, App, Display, wait_for

ORCA = shutil.which('orca')
ORCA_VERSION = int(re.search(r'(\d+)\.', subprocess.run(
    [ORCA, '--version'], capture_output=True, text=True).stdout).group(1)) if ORCA else 0
# Orca's name for a push button changed with AT-SPI 2.52 ("button").
BUTTON = r'(push )?button'
TEXT_FIELD = r'(text|entry)'
CONGRATULATION = 'Ты нажал на кнопку! Молодец!!!'
# What a step in the colour list's dropped list must not say: the field's
# selection compared with the last one, in pieces (each utterance is a line:
# "ой", then "selected") or as "unselected".
WORD_PIECES = [r'(?m)^[^\W\d_]{1,4}$', r'(?m)^selected']
DROPPED_NOISE = [r'unselected', r'Selection deleted'] + WORD_PIECES
GREETING = 'Здравствуй, Вася! Как дела???'


def near(*parts, order_free=False):
    """A pattern for parts said close together (Orca 43 and 48 split and
    order an object's name, role, value and state differently): in this
    order, or, with order_free, the second and third either way round."""
    gap = r'[\s\S]{0,40}?'
    if order_free and len(parts) == 3:
        a, b, c = parts
        return a + gap + '(' + b + gap + c + '|' + c + gap + b + ')'
    return gap.join(parts)


class Speech:
    """The lines Orca has said so far, and a read position in them."""

    def __init__(self, path):
        self.path = path
        self.seen = 0  # characters of the log already matched by earlier steps

    def text(self):
        with open(self.path, encoding='utf-8') as f:
            return f.read()

    def wait_for(self, patterns, timeout=30.0, alive=lambda: True):
        """Waits until each pattern has been said, in this order, after the
        read position; moves the position past the last one and returns what
        was said since the old position. Fails with what was said, or as soon
        as alive() says the speaker has gone."""
        deadline = time.monotonic() + timeout
        while True:
            text = self.text()
            at, ok = self.seen, True
            for pattern in patterns:
                m = re.compile(pattern, re.MULTILINE).search(text, at)
                if not m:
                    ok = False
                    break
                at = m.end()
            if ok:
                said, self.seen = text[self.seen:at], at
                return said
            if time.monotonic() > deadline or not alive():
                raise AssertionError('not said: %r\nsaid since the last step:\n%s'
                                     % (patterns, text[self.seen:]))
            time.sleep(0.05)


class ScreenReaderTest(unittest.TestCase):

    @classmethod
    def setUpClass(cls):
        # A missing screen reader fails the walk: skipped, it would pass unseen.
        if ORCA is None:
            raise AssertionError(
                'the orca package is not installed (scripts/setup.sh test installs it)')
        cls.display = Display()
        cls.run_dir = tempfile.mkdtemp(prefix='tarvelon-orca-')
        prefs = os.path.join(cls.run_dir, 'prefs')
        os.mkdir(prefs)
        for name in ('user-settings.conf', 'logspeech.py'):
            shutil.copy(os.path.join(HERE, 'orca', name), prefs)
        log = os.path.join(cls.run_dir, 'speech.txt')
        open(log, 'w').close()
        cls.speech = Speech(log)
        cls.idle_file = os.path.join(cls.run_dir, 'idle')
        cls.idle_asked = 0
        # Orca 50 and later read their settings from GSettings, here a keyfile
        # in a config folder of the test's own; their data folder is its own too.
        settings = os.path.join(cls.run_dir, 'config', 'glib-2.0', 'settings')
        os.makedirs(settings)
        shutil.copy(os.path.join(HERE, 'orca', 'orca.keyfile'), os.path.join(settings, 'keyfile'))
        env = cls.display.env(LC_ALL='C.UTF-8', LANG='C.UTF-8', LANGUAGE='',
                              TARVELON_SPEECH_LOG=log, TARVELON_ORCA_IDLE=cls.idle_file,
                              PYTHONPATH=prefs,
                              PYTHONDONTWRITEBYTECODE='1', GSETTINGS_BACKEND='keyfile',
                              XDG_CONFIG_HOME=os.path.join(cls.run_dir, 'config'),
                              XDG_DATA_HOME=os.path.join(cls.run_dir, 'data'))
        # A desktop's window manager gives the keyboard a window to focus; this
        # server has none, and its focus is PointerRoot, on which AT-SPI's X11
        # device (Orca 50 and later) can grab no key: Insert would not be
        # Orca's modifier. While Orca starts and grabs its keys, the root
        # window has the focus, as on an empty desktop; then the focus follows
        # the pointer again, into the program's window when it opens.
        root = re.search(r'Window id: (0x[0-9a-f]+)', subprocess.run(
            ['xwininfo', '-root'], env=cls.display.env(), capture_output=True, text=True,
            check=True).stdout).group(1)
        cls.display.xdotool('windowfocus', root)
        cls.orca_output = os.path.join(cls.run_dir, 'orca.txt')
        # Orca will not start while another Orca of the same user runs (it
        # looks for one by process name, across sessions): then it waits for
        # that one to end and starts again.
        deadline = time.monotonic() + 300
        while True:
            with open(cls.orca_output, 'w') as out:
                # Its own process group, so that whatever it starts ends with it.
                cls.orca = subprocess.Popen(['/usr/bin/python3', ORCA, '-u', prefs], env=env,
                                            stdout=out, stderr=subprocess.STDOUT,
                                            start_new_session=True)
            try:
                cls.speech.wait_for([r'^Screen reader on'], timeout=90,
                                    alive=lambda: cls.orca.poll() is None)
                cls.display.xdotool('windowfocus', 1)  # PointerRoot
                return
            except AssertionError:
                with open(cls.orca_output, encoding='utf-8', errors='replace') as f:
                    output = f.read()[-2000:]
                if 'already running' in output and time.monotonic() < deadline:
                    wait_for('the other Orca to end', lambda: subprocess.run(
                        ['pgrep', '-u', str(os.getuid()), '-x', 'orca'],
                        stdout=subprocess.DEVNULL).returncode != 0,
                        timeout=max(1, deadline - time.monotonic()), interval=0.5)
                    continue
                status = cls.orca.poll()
                cls.tearDownClass()  # not called when this fails
                raise AssertionError('Orca did not start (exit status %s):\n%s'
                                     % (status, output))

    @classmethod
    def tearDownClass(cls):
        try:
            os.killpg(cls.orca.pid, signal.SIGTERM)
            cls.orca.wait(timeout=10)
        except (ProcessLookupError, subprocess.TimeoutExpired):
            try:
                os.killpg(cls.orca.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
        cls.display.close()
        shutil.rmtree(cls.run_dir, ignore_errors=True)

    def wait_until_orca_is_idle(self):
        cls = type(self)
        cls.idle_asked += 1
        asked = str(cls.idle_asked)
        with open(cls.idle_file + '.new', 'w', encoding='ascii') as f:
            f.write(asked)
        os.replace(cls.idle_file + '.new', cls.idle_file)

        def answered():
            try:
                with open(cls.idle_file + '.done', encoding='ascii') as f:
                    return f.read() == asked
            except OSError:
                return False
        wait_for('Orca to have handled what it was sent', answered, timeout=30)

    def test_walking_both_pages_by_keyboard(self):
        self.display.map_letters('Вася')
        app = App(self.display)
        self.addCleanup(app.close)
        speech = self.speech
        # What each step must make Orca say, in order. Patterns are regular
        # expressions; a step's "never" patterns must not be said during it.
        steps = [
            ('the window opens on the tab strip', [], [r'Тарвелон', r'Вкладка 1'], []),
            ('Tab to the button', ['Tab'], [r'Нажми ' + BUTTON], []),
            ('Tab to the name field', ['Tab'],
             [r'Введи имя в текстовое поле: ' + TEXT_FIELD], []),
            # Read once, when the typing has settled: never the name half typed.
            ('typing a name greets it', ['type:Вася'], [re.escape(GREETING)],
             [r'Здравствуй, В!', r'Здравствуй, Ва!', r'Здравствуй, Вас!']),
            ('back to the button', ['shift+Tab'], [r'Нажми ' + BUTTON], []),
            ('Enter on the button congratulates', ['Return'], [re.escape(CONGRATULATION)], []),
            ('Tab, Tab to the colour list', ['Tab', 'Tab'],
             [r'Выбери фон из раскрывающего списка: .*combo box'], []),
            # Each step in the closed list says the new colour, once: not the
            # hidden list, the old colour, or a piece of the field's text
            # (each utterance is a line: "ой", then "selected") or anything
            # unselected. A lone "selected" may come late from the step
            # before, when Orca is slowed down (as under the sanitizers).
            ('Down in the colour list says the next colour', ['Down'], [r'^Черный'],
             [r'List with']),
            ('Down again: only the new colour', ['Down'], [r'^Травяной'],
             [r'unselected', r'(?m)^\S{1,4}$', r'Selection deleted', r'List with', r'Черный']),
            ('Up: only the colour before', ['Up'], [r'^Черный'],
             [r'unselected', r'(?m)^\S{1,4}$', r'Selection deleted', r'List with', r'Травяной']),
            # Orca 48 names no role for a field inside a combo box, where
            # the caret (and so Where Am I) is; Orca 43 calls it the list's.
            ('Where Am I on the list: its label, role and value', ['KP_Enter'],
             [r'Выбери фон из раскрывающего списка:' + ('' if ORCA_VERSION >= 48 else
                                                         r'[\s\S]{0,40}?editable combo box'),
              r'Черный'], []),
            # Orca 43 reads the list, Orca 48 its marked item and its place.
            ('Alt+Down drops the list down', ['alt+Down'], [r'List with 5 items|2 of 5'], []),
            # In the dropped list the list has the keys: each step says its
            # new item, once, and nothing of the field showing that item (its
            # selection compared with the one before: "ой selected", or
            # "unselected"), which comes after the item and so is heard in
            # the step after it.
            ('Down in the dropped list', ['Down'], [r'^Травяной'], DROPPED_NOISE),
            ('Down again in the dropped list', ['Down'], [r'^Розовый'],
             DROPPED_NOISE + [r'Травяной']),
            ('Up in the dropped list', ['Up'], [r'^Травяной'], DROPPED_NOISE + [r'Розовый']),
            # Orca 43 on Qt 6.4 reads a field's text without its last letter
            # when the focus comes to it ("Травяно selected").
            ('Enter closes it on that colour', ['Return'],
             [r'Выбери фон из раскрывающего списка:[\s\S]{0,60}?Травяно'], DROPPED_NOISE),
            # Back in the closed list the field has the focus again: a step
            # says the colour, not the whole list anew with its name.
            ('Down in the list closed again: only the colour', ['Down'], [r'^Розовый'],
             [r'Выбери фон', r'unselected', r'Травяной'] + WORD_PIECES),
            # One spin button named by the caption over it, with its number.
            # (What the colour list's field says after its last step is heard here.)
            ('Tab to the size field', ['Tab'],
             [near(r'Размер:', r'spin button', r'14', order_free=True)],
             [r'Положение', r'  ', r'Selection deleted'] + WORD_PIECES),
            ('Up says the new number', ['Up'], [r'^15'], []),
            ('Up again', ['Up'], [r'^16'], []),
            ('Down', ['Down'], [r'^15'], []),
            ('Tab to the slider: its name, value and ends', ['Tab'],
             [near(r'Положение:', r'slider', r'18', order_free=True), r'Левее … Правее'],
             [r'Размер', r'  ']),
            ('Right moves it', ['Right'], [r'^19'], []),
            ('Tab to the bottom/top switch', ['Tab'],
             [near(r'Внизу/вверху', r'check box', r'not checked')], []),
            ('Tab to the lock', ['Tab'],
             [near(r'Заблокировать всё', r'check box', r'not checked')], []),
            ('the lock hides Label1, and that is heard', ['space'],
             [r'^checked', r'Скрыто: ' + re.escape(CONGRATULATION)], []),
            # Flat review (the keypad, Num Lock off) reaches the locked controls,
            # and reading one as an object says it is unavailable.
            ('flat review starts at the lock', ['KP_Up'], [r'checked Заблокировать всё'], []),
            ('two lines up, the locked bottom/top switch', ['KP_Home', 'KP_Home'],
             [r'Внизу/вверху'], []),
            ('read as an object, it is unavailable', ['Insert+KP_Begin'],
             [near(r'Внизу/вверху', r'check box', r'not checked'), r'grayed'], []),
            # The locked controls are skipped: the radio buttons too.
            ('Tab from the lock goes round to the tab strip', ['Tab'], [r'Вкладка 1'],
             [r'radio button']),
            ('Tab to the button, still usable', ['Tab'], [r'Нажми ' + BUTTON], []),
            ('Tab back to the lock', ['Tab'],
             [near(r'Заблокировать всё', r'check box', r'(?<!not )checked')], []),
            ('releasing the lock shows Label1 again', ['space'],
             [r'^not checked', re.escape(CONGRATULATION)], [r'Скрыто']),
            ('Tab to the selected colour', ['Tab'],
             [r'Выбери цвет текста:', r'Черный', r'(?<!not )(selected|checked)'], []),
            # With position speaking on, its place among the three.
            ('Up selects the next colour', ['Up'],
             [r'Желтый', r'(?<!not )(selected|checked)', r'2 of 3'], []),
            ('Tab to the tab strip', ['Tab'], [r'Вкладка 1'], []),
            ('Right to page two', ['Right'], [r'Вкладка 2'], []),
            # Entering a page reads the texts on it, then the control.
            ('Tab to OK reads page two', ['Tab'],
             [re.escape('А здесь элементов управления нет!!!'),
              re.escape('Программа для учеников. Автор: команда Тарвелон'), r'OK ' + BUTTON], []),
            ('OK answers', ['Return'], [re.escape('Я согласен с тобой!!!!!!!')], []),
            ('back to the tab strip', ['shift+Tab'], [r'Вкладка 2'], []),
            # What was read out is not read again when its page shows again.
            ('Left to page one', ['Left'], [r'Вкладка 1'], [re.escape(CONGRATULATION)]),
            # Entering the page reads Label1 with the page, once.
            ('Tab to the button', ['Tab'],
             [r'Вкладка 1', re.escape(CONGRATULATION), r'Нажми ' + BUTTON],
             [re.escape(CONGRATULATION) + r'[\s\S]*' + re.escape(CONGRATULATION)]),
        ]
        for name, keys, said, never in steps:
            with self.subTest(name):
                start = speech.seen
                for key in keys:
                    if key.startswith('type:'):
                        self.display.xdotool('type', '--delay', 60, key[5:])
                    else:
                        self.display.xdotool('key', key)
                speech.wait_for(said)
                # What the step makes Orca say after the awaited words is
                # the step's too, and the next key must find Orca done.
                self.wait_until_orca_is_idle()
                heard = speech.text()[start:]
                speech.seen = len(speech.text())
                for pattern in never:
                    self.assertIsNone(re.search(pattern, heard), 'said %r:\n%s' % (pattern, heard))
                self.assertGreaterEqual(speech.seen, start)
        # No run of spaces is ever read out from the program's texts.
        self.assertNotRegex(speech.text(), r'\S {3,}\S')


if __name__ == '__main__':
    unittest.main()
