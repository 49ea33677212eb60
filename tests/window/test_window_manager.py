"""The program under real window managers, each started on an X server of
its own: the title, the client area, where the outer frame stands, one
taskbar entry, and Alt+F4 and the manager's own close ending the program
with exit code 0.

Everything is read as a taskbar or pager reads it, from the extended window
manager hints on the root and the client windows. The Linux program is
TARVELON; with TARVELON_EXE the Windows program runs under Wine instead, in
a prefix of its own in which Wine leaves its windows to the manager.
"""
import os
import re
import shutil
import subprocess
import tempfile
import unittest

from harness import Display, SOURCE_DIR, TITLE, stop, wait_for

CLIENT = (730, 441)
EXE = os.environ.get('TARVELON_EXE')
WINE_RUN = os.path.join(SOURCE_DIR, 'scripts', 'wine-run.sh')


def require(*tools):
    """Fails, naming them, when tools the test needs are not installed: the
    build does not ask for them, so that it configures without the test
    packages."""
    missing = [t for t in tools if shutil.which(t) is None]
    if missing:
        raise AssertionError(', '.join(missing) + ' not installed: '
                             '`bash scripts/setup.sh test` installs what the tests need')


def xprop(display, *args):
    r = subprocess.run(['xprop', '-notype', *args], env=display.env(), capture_output=True,
                       text=True)
    return r.stdout if r.returncode == 0 else ''


def values(display, window, prop):
    """A property's values as strings, [] when it is not set."""
    out = xprop(display, *(['-root'] if window is None else ['-id', window]), prop)
    m = re.match(re.escape(prop) + r'(?:\(\w+\))?\s*[=:]\s*(.*)', out.strip(), re.S)
    if not m or 'not found' in m.group(1) or 'no such atom' in m.group(1):
        return []
    text = m.group(1).replace('window id #', '')
    return [v.strip().strip('"') for v in text.split(',') if v.strip()]


class WindowManager:
    """One window manager on a display, up once it announces itself."""

    COMMANDS = {
        'openbox': ['openbox', '--sm-disable', '--config-file', '/etc/xdg/openbox/rc.xml'],
        'xfwm4': ['xfwm4', '--compositor=off', '--sm-client-disable'],
    }

    def __init__(self, display, name):
        self.display = display
        self.process = subprocess.Popen(self.COMMANDS[name], env=display.env(),
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_for(name + ' to manage the screen', self._up, timeout=30)

    def _up(self):
        if self.process.poll() is not None:
            raise AssertionError('the window manager exited')
        check = values(self.display, None, '_NET_SUPPORTING_WM_CHECK')
        return check and values(self.display, check[0], '_NET_SUPPORTING_WM_CHECK') == check

    def close(self):
        stop(self.process)


class Program:
    """The Linux or the Windows program, started on a managed display."""

    def __init__(self, display):
        self.display = display
        env = display.env()
        if EXE:
            command = [WINE_RUN, WinePrefix.path, EXE]
        else:
            command = [os.environ['TARVELON']]
        # What the program says is kept for the message of a test it fails.
        self.output = tempfile.TemporaryFile()
        self.process = subprocess.Popen(command, env=env, stdout=self.output,
                                        stderr=subprocess.STDOUT)

    def close(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        self.output.close()

    def clients(self):
        return values(self.display, None, '_NET_CLIENT_LIST')

    def taskbar_entries(self):
        """The managed windows a taskbar shows: all but those that skip it."""
        return [w for w in self.clients()
                if '_NET_WM_STATE_SKIP_TASKBAR' not in values(self.display, w, '_NET_WM_STATE')]

    def geometry(self, window):
        """(x, y, width, height) of a window's client area on the screen."""
        r = subprocess.run(['xwininfo', '-id', window], env=self.display.env(),
                           capture_output=True, text=True).stdout
        get = lambda key: int(re.search(key + r':\s+(-?\d+)', r).group(1))
        return (get('Absolute upper-left X'), get('Absolute upper-left Y'),
                get('Width'), get('Height')) if 'IsViewable' in r else None

    def main_window(self):
        """The managed window of the client area's size, once it is up."""
        if self.process.poll() is not None:
            raise AssertionError(f'the program exited with {self.process.returncode}')
        for w in self.clients():
            g = self.geometry(w)
            if g and g[2:] == CLIENT and values(self.display, w, '_NET_FRAME_EXTENTS'):
                return w
        return None

    def frame(self, window):
        """The outer frame's (x, y, width, height), from the frame the manager drew."""
        left, right, top, bottom = map(int, values(self.display, window, '_NET_FRAME_EXTENTS'))
        x, y, w, h = self.geometry(window)
        return (x - left, y - top, w + left + right, h + top + bottom)

    def wait_exit(self):
        try:
            return self.process.wait(timeout=60)
        except subprocess.TimeoutExpired:
            still = [w for w in self.clients() if self.geometry(w)]
            self.output.seek(0)
            said = self.output.read().decode(errors='replace')[-2000:]
            raise AssertionError(f'the program did not end within 60 s; managed windows still '
                                 f'shown: {still}; its output: {said!r}') from None


class WinePrefix:
    """A prefix for the Windows program under a window manager, made once in
    the build folder by the run command, as Wine makes a new prefix: its
    windows are the manager's."""
    path = os.path.join(os.path.dirname(EXE or '.'), 'wineprefix-managed')

    @classmethod
    def make(cls, display):
        subprocess.run([WINE_RUN, cls.path, 'cmd', '/c', 'ver'], env=display.env(), check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    @classmethod
    def end(cls, display):
        # Wine's desktop process keeps the display it was started on: one
        # server per display, ended with it.
        subprocess.run(['wineserver', '-k'], env=display.env(WINEPREFIX=cls.path),
                       stderr=subprocess.DEVNULL)


class UnderWindowManager:
    """The same checks under each manager; a subclass names it."""
    manager = None
    # A Windows program centres the Windows outer rectangle: Windows tells it
    # nothing of the frame an X manager draws, and Wine keeps the client area
    # where the Windows frame would put it. The manager's frame then stands
    # half the difference between its title bar (less its bottom edge) and
    # Wine's caption off: 2 px high under xfwm4 with Wine 8, 4 px low under
    # openbox with Wine 10, whose caption is 26 px high.
    vertical_slack = 4 if EXE else 0

    @classmethod
    def setUpClass(cls):
        require(cls.manager, 'wmctrl', 'xprop')
        cls.display = Display()
        try:
            cls.wm = WindowManager(cls.display, cls.manager)
            if EXE:
                WinePrefix.make(cls.display)
        except Exception:
            cls.display.close()
            raise

    @classmethod
    def tearDownClass(cls):
        if EXE:
            WinePrefix.end(cls.display)
        cls.wm.close()
        cls.display.close()

    def setUp(self):
        self.program = Program(self.display)
        self.addCleanup(self.program.close)
        self.window = wait_for('the main window to be managed', self.program.main_window,
                               timeout=60)

    def test_titled_centred_frame_and_one_taskbar_entry(self):
        self.assertEqual(values(self.display, self.window, '_NET_WM_NAME'), [TITLE])
        # The frame, not the client area, is centred: (screen - outer) div 2.
        sw, sh = self.display.size
        expected = lambda f: (max(0, (sw - f[2]) // 2), max(0, (sh - f[3]) // 2))
        placed = lambda f: (f[0] == expected(f)[0] and
                            abs(f[1] - expected(f)[1]) <= self.vertical_slack)
        seen = []
        try:
            wait_for('the frame to be centred', lambda: seen.append(
                self.program.frame(self.window)) or placed(seen[-1]))
        except AssertionError:
            self.fail(f'frame at {seen[-1]}, centred would be {expected(seen[-1])}')
        # One entry for the program, the window with the title and the icon.
        entries = self.program.taskbar_entries()
        self.assertEqual(len(entries), 1, entries)
        self.assertEqual(values(self.display, entries[0], '_NET_WM_NAME'), [TITLE])
        self.assertTrue(values(self.display, entries[0], '_NET_WM_ICON'))
        # The manager offers to minimise the window and to close it, not to
        # maximise or resize it.
        actions = set(values(self.display, self.window, '_NET_WM_ALLOWED_ACTIONS'))
        self.assertLessEqual({'_NET_WM_ACTION_MINIMIZE', '_NET_WM_ACTION_CLOSE'}, actions)
        self.assertFalse({'_NET_WM_ACTION_MAXIMIZE_HORZ', '_NET_WM_ACTION_RESIZE'} & actions,
                         actions)

    def test_minimised_and_restored_through_the_manager(self):
        hidden = lambda: '_NET_WM_STATE_HIDDEN' in values(self.display, self.window,
                                                           '_NET_WM_STATE')
        # As a taskbar minimises a window and raises it again.
        self.display.xdotool('windowminimize', self.window)
        wait_for('the window to be minimised', hidden)
        subprocess.run(['wmctrl', '-i', '-a', self.window], env=self.display.env(), check=True)
        wait_for('the window to be back', lambda: not hidden() and self.program.geometry(
            self.window))
        self.assertEqual(len(self.program.taskbar_entries()), 1)
        self.assertIsNone(self.program.process.poll())

    def test_alt_f4_ends_the_program_with_0(self):
        # The window is made active as a click on it would: under xfwm4,
        # Wine 10 maps its window without asking for the focus, and the
        # manager's focus-stealing prevention then leaves it where it was.
        subprocess.run(['wmctrl', '-i', '-a', self.window], env=self.display.env(), check=True)
        # xfwm4 adds a second value to the active window's property.
        wait_for('the window to have the focus', lambda: values(
            self.display, None, '_NET_ACTIVE_WINDOW')[:1] == [self.window])
        self.display.xdotool('key', 'alt+F4')
        self.assertEqual(self.program.wait_exit(), 0)

    def test_close_by_the_window_manager_ends_the_program_with_0(self):
        # As a taskbar's or a pager's Close asks the manager.
        subprocess.run(['wmctrl', '-i', '-c', self.window], env=self.display.env(), check=True)
        self.assertEqual(self.program.wait_exit(), 0)


class OpenboxTest(UnderWindowManager, unittest.TestCase):
    manager = 'openbox'


class Xfwm4Test(UnderWindowManager, unittest.TestCase):
    manager = 'xfwm4'


if __name__ == '__main__':
    unittest.main()
