"""Starts Tarvelon on a private headless X server and uses it from outside.

Input goes through XTEST (xdotool without --window), pixels come from the X
server and texts, states and geometry from the accessibility bus, the way a
screen reader sees them. Controls are found in the accessible tree by the
window definition's creation order, which is also the order of the widgets.

The tests that import this run through isolated.sh: a session bus and a
runtime folder of their own, on which the accessibility bus starts on demand.
"""
import os
import re
import subprocess
import tempfile
import time
import unittest

import pyatspi
from PIL import ImageGrab

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE_DIR = os.path.dirname(os.path.dirname(HERE))
PROGRAM = os.environ.get('TARVELON', os.path.join(SOURCE_DIR, 'build', 'tarvelon'))
TITLE = 'Тарвелон'


def wait_for(what, probe, timeout=10.0, interval=0.05):
    """Polls probe() until it returns something true; fails after timeout."""
    deadline = time.monotonic() + timeout
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError('timed out waiting for ' + what)
        time.sleep(interval)


def stop(process, grace=10.0):
    """Ends a process the test is done with: asked first, killed if it takes
    longer than grace seconds (some, xfwm4 among them, wait on the session
    bus before they go)."""
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(timeout=grace)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


def read_definition(path=os.path.join(SOURCE_DIR, 'resources', 'TFORM1.txt')):
    """Each component of the window definition: name -> dict with class,
    parent, Left/Top/Width/Height and the order among its siblings."""
    components = {}
    stack = []
    children = {}
    for line in open(path, encoding='utf-8'):
        m = re.match(r'\s*object (\w+): (\w+)', line)
        if m:
            name, cls = m.groups()
            parent = stack[-1] if stack else None
            index = len(children.setdefault(parent, []))
            children[parent].append(name)
            components[name] = {'class': cls, 'parent': parent, 'index': index}
            stack.append(name)
            continue
        if re.match(r'\s*end\s*$', line):
            stack.pop()
            continue
        m = re.match(r'\s*(Left|Top|Width|Height) = (-?\d+)', line)
        if m and stack:
            components[stack[-1]][m.group(1)] = int(m.group(2))
    return components


DESIGN = read_definition()


class Display:
    """A private Xvfb server; each test file gets its own."""

    def __init__(self, width=1280, height=1024, dpi=96):
        read_end, write_end = os.pipe()
        self.server = subprocess.Popen(
            ['Xvfb', '-displayfd', str(write_end), '-screen', '0', f'{width}x{height}x24',
             '-dpi', str(dpi), '-nolisten', 'tcp', '-noreset'],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as f:
            number = f.readline().strip()
        if not number:
            raise RuntimeError('Xvfb did not start')
        self.name = ':' + number
        self.size = (width, height)

    def close(self):
        self.server.terminate()
        self.server.wait(timeout=10)

    def env(self, **extra):
        env = dict(os.environ)
        env.update(DISPLAY=self.name, QT_LINUX_ACCESSIBILITY_ALWAYS_ON='1',
                   QT_QPA_PLATFORM='xcb', XDG_RUNTIME_DIR=os.environ.get(
                       'XDG_RUNTIME_DIR', '/tmp'))
        env.pop('QT_SCALE_FACTOR', None)
        env.pop('QT_FONT_DPI', None)
        env.update(extra)
        return env

    def xdotool(self, *args):
        subprocess.run(['xdotool', *map(str, args)], env=self.env(), check=True,
                       stdout=subprocess.DEVNULL)

    def map_letters(self, letters):
        """Puts letters the keyboard map lacks on unused keys, lower and upper
        case on one key, so that typing them needs no remapping while a
        program reads keys (xdotool's own remapping races with the reader)."""
        keymap = subprocess.run(['xmodmap', '-pke'], env=self.env(), capture_output=True,
                                text=True, check=True).stdout
        free = [int(line.split()[1]) for line in keymap.splitlines()
                if len(line.split()) <= 3 and int(line.split()[1]) > 8]
        pairs = sorted({c.lower() for c in letters})
        if len(pairs) > len(free):
            raise RuntimeError('not enough free keys for ' + letters)
        expressions = []
        for code, c in zip(free, pairs):
            expressions += ['-e', f'keycode {code} = U{ord(c):04X} U{ord(c.upper()):04X}']
        subprocess.run(['xmodmap', *expressions], env=self.env(), check=True)

    def screenshot(self):
        return ImageGrab.grab(xdisplay=self.name)


class App:
    """One running Tarvelon on a Display, with its window and accessible tree."""

    def __init__(self, display, program=PROGRAM, **env):
        self.display = display
        # A file, not a pipe: a pipe nobody reads fills at 64 KiB, and a
        # program that prints more then blocks in its next write.
        self.errors = tempfile.TemporaryFile()
        self.process = subprocess.Popen([program], env=display.env(**env),
                                        stdout=subprocess.DEVNULL, stderr=self.errors)
        # Generous, for a sanitized build on a loaded machine; a healthy start
        # takes well under a second.
        self.window = wait_for('the window titled ' + TITLE, self._find_window, timeout=60)
        self.root = wait_for('the program on the accessibility bus', self._find_accessible,
                             timeout=60)
        self.frame = self.root[0]
        wait_for('the window to be mapped', lambda: self.frame.getState().contains(
            pyatspi.STATE_SHOWING) and self.extents(self.frame)[2] > 0)

    def close(self):
        stop(self.process)
        self.errors.close()

    def stderr(self):
        """What the program has written to standard error so far."""
        self.errors.seek(0)
        return self.errors.read().decode(errors='replace')

    def _find_window(self):
        r = subprocess.run(['xdotool', 'search', '--onlyvisible', '--name', f'^{TITLE}$'],
                           env=self.display.env(), capture_output=True, text=True)
        ids = r.stdout.split()
        return ids[0] if ids else None

    def _find_accessible(self):
        if self.process.poll() is not None:
            raise AssertionError('tarvelon exited: ' + self.stderr())
        for app in pyatspi.Registry.getDesktop(0):
            try:
                if app is not None and app.get_process_id() == self.process.pid and app.childCount:
                    return app
            except Exception:  # an application that went away meanwhile
                continue
        return None

    # --- geometry of the X window -------------------------------------------------

    def window_geometry(self):
        """(x, y, width, height) of the window's client area on the screen."""
        r = subprocess.run(['xwininfo', '-id', self.window], env=self.display.env(),
                           capture_output=True, text=True, check=True).stdout
        get = lambda key: int(re.search(key + r':\s+(-?\d+)', r).group(1))
        return (get('Absolute upper-left X'), get('Absolute upper-left Y'),
                get('Width'), get('Height'))

    # --- the accessible tree ------------------------------------------------------

    def accessible(self, name):
        """The accessible object of a component of the window definition."""
        path = []
        while name != 'Form1':
            info = DESIGN[name]
            path.append(info['index'])
            name = info['parent']
        node = self.frame
        for index in reversed(path):
            # A page control's pages sit in a layered pane beside its tab list.
            if node.childCount and node[0].getRole() == pyatspi.ROLE_LAYERED_PANE:
                node = node[0]
            node = node[index]
        return node

    @staticmethod
    def extents(acc):
        e = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        return (e.x, e.y, e.width, e.height)

    def rect(self, name):
        return self.extents(self.accessible(name))

    def page_origin(self, page='TabSheet1'):
        return self.extents(self.accessible(page))[:2]

    def rect_in_page(self, name):
        """A page-one control's rectangle relative to the page, as the design gives it."""
        ox, oy = self.page_origin(DESIGN[name]['parent'] if DESIGN[name]['parent'].startswith(
            'TabSheet') else 'TabSheet1')
        x, y, w, h = self.rect(name)
        return (x - ox, y - oy, w, h)

    def text(self, name):
        acc = self.accessible(name)
        # The size field and its spin buttons are one spin button, with a text.
        if acc.getRole() in (pyatspi.ROLE_TEXT, pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_SPIN_BUTTON):
            if acc.getRole() == pyatspi.ROLE_COMBO_BOX:
                acc = [c for c in acc if c.getRole() == pyatspi.ROLE_TEXT][0]
            t = acc.queryText()
            return t.getText(0, t.characterCount)
        return acc.name

    def states(self, name):
        return set(self.accessible(name).getState().getStates())

    def has_state(self, name, state):
        return self.accessible(name).getState().contains(state)

    def value(self, name):
        return self.accessible(name).queryValue().currentValue

    # --- input --------------------------------------------------------------------

    def click_at(self, x, y):
        self.display.xdotool('mousemove', x, y, 'click', '1')

    def click(self, name, dx=None, dy=None):
        """Clicks a control: at its centre, or at an offset from its top-left corner."""
        x, y, w, h = self.rect(name)
        self.click_at(x + (w // 2 if dx is None else dx), y + (h // 2 if dy is None else dy))

    def key(self, *keys):
        for k in keys:
            self.display.xdotool('key', '--delay', 20, k)

    def type(self, text):
        self.display.xdotool('type', '--delay', 30, text)

    def drag(self, start, end, steps=8):
        self.display.xdotool('mousemove', *start)
        self.display.xdotool('mousedown', 1)
        for i in range(1, steps + 1):
            x = start[0] + (end[0] - start[0]) * i // steps
            y = start[1] + (end[1] - start[1]) * i // steps
            self.display.xdotool('mousemove', x, y)
        self.display.xdotool('mouseup', 1)

    # --- pixels -------------------------------------------------------------------

    def grab(self, rect):
        x, y, w, h = rect
        return self.display.screenshot().crop((x, y, x + w, y + h))


def colour_counts(image):
    return {colour: n for n, colour in image.getcolors(image.width * image.height)}


class AppTestCase(unittest.TestCase):
    """A fresh display per test class and a fresh program per test."""
    display_args = {}
    app_env = {}

    @classmethod
    def setUpClass(cls):
        cls.display = Display(**cls.display_args)

    @classmethod
    def tearDownClass(cls):
        cls.display.close()

    def setUp(self):
        self.app = App(self.display, **self.app_env)
        self.addCleanup(self.app.close)

    def wait(self, what, probe, timeout=15.0):
        return wait_for(what, probe, timeout)

    def wait_equal(self, what, probe, expected, timeout=15.0):
        """Waits until probe() == expected; on timeout reports the last value seen."""
        seen = []
        try:
            wait_for(what, lambda: seen.append(probe()) or seen[-1] == expected, timeout)
        except AssertionError:
            self.fail(f'{what}: expected {expected!r}, last saw {seen[-1]!r}')
