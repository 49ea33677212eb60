"""Installing Tarvelon: the install tree, and the Debian package on this system."""
import os
import shutil
import subprocess
import tempfile
import unittest

from PIL import Image

from harness import SOURCE_DIR, App, Display

BUILD_DIR = os.environ.get('TARVELON_BUILD_DIR', os.path.join(SOURCE_DIR, 'build'))
INSTALLED = ['bin/tarvelon', 'share/applications/tarvelon.desktop',
             'share/icons/hicolor/32x32/apps/tarvelon.png']


def run(*args, **kwargs):
    return subprocess.run(args, check=True, capture_output=True, text=True, **kwargs).stdout


def desktop_entry(path):
    entry = {}
    for line in open(path, encoding='utf-8'):
        if '=' in line and not line.startswith('#'):
            key, value = line.rstrip('\n').split('=', 1)
            entry[key] = value
    return entry


class PackageTest(unittest.TestCase):

    def setUp(self):
        self.tmp = tempfile.mkdtemp(prefix='tarvelon-package-')
        self.addCleanup(shutil.rmtree, self.tmp)

    def test_install_puts_program_entry_and_icon_in_place(self):
        prefix = os.path.join(self.tmp, 'usr')
        run('cmake', '--install', BUILD_DIR, '--prefix', prefix)
        for path in INSTALLED:
            with self.subTest(path):
                self.assertTrue(os.path.isfile(os.path.join(prefix, path)))
        self.assertTrue(os.access(os.path.join(prefix, INSTALLED[0]), os.X_OK))
        desktop = os.path.join(prefix, INSTALLED[1])
        run('desktop-file-validate', desktop)
        entry = desktop_entry(desktop)
        self.assertEqual(entry['Name'], 'Тарвелон')
        self.assertIn('Education', entry['Categories'].split(';'))
        self.assertEqual((entry['Exec'], entry['Icon']), ('tarvelon', 'tarvelon'))
        # The theme's icon is the window's icon, pixel for pixel.
        icon = Image.open(os.path.join(prefix, INSTALLED[2])).convert('RGBA')
        window_icon = Image.open(os.path.join(SOURCE_DIR, 'resources', 'MAINICON.ico'))
        self.assertEqual(icon.size, (32, 32))
        self.assertEqual(list(icon.getdata()), list(window_icon.convert('RGBA').getdata()))

    @unittest.skipUnless(os.geteuid() == 0, 'installing a package needs root')
    def test_debian_package_installs_starts_and_goes_away(self):
        if subprocess.run(['dpkg-query', '-W', 'tarvelon'], capture_output=True).returncode == 0:
            self.skipTest('a tarvelon package is installed already; left alone')
        run('cpack', '-G', 'DEB', '--config', os.path.join(BUILD_DIR, 'CPackConfig.cmake'),
            '-B', self.tmp)
        debs = [f for f in os.listdir(self.tmp) if f.endswith('.deb')]
        self.assertEqual(len(debs), 1, debs)
        deb = os.path.join(self.tmp, debs[0])
        depends = [d.strip().split()[0] for d in run('dpkg-deb', '-f', deb, 'Depends').split(',')]
        for package in ['fonts-wine', 'fonts-liberation', 'libqt6widgets6', 'libc6']:
            with self.subTest(depends=package):
                self.assertIn(package, depends)

        env = dict(os.environ, DEBIAN_FRONTEND='noninteractive')
        run('apt-get', 'install', '-y', '-qq', '--no-install-recommends', deb, env=env)
        self.addCleanup(subprocess.run, ['apt-get', 'remove', '-y', '-qq', 'tarvelon'],
                        env=env, capture_output=True)
        for path in INSTALLED:
            with self.subTest(installed=path):
                self.assertTrue(os.path.isfile(os.path.join('/usr', path)))
        run('desktop-file-validate', '/usr/share/applications/tarvelon.desktop')

        display = Display()
        self.addCleanup(display.close)
        # Started as the desktop's menu starts it: the entry's command, found on PATH.
        program = shutil.which(desktop_entry('/usr/share/applications/tarvelon.desktop')['Exec'])
        self.assertEqual(program, '/usr/bin/tarvelon')
        app = App(display, program=program)
        self.addCleanup(app.close)
        self.assertEqual(app.window_geometry()[2:], (730, 441))
        # The desktop matches the window to its menu entry by the window's class.
        wm_class = run('xprop', '-id', app.window, 'WM_CLASS', env=display.env())
        self.assertIn('"%s"' % desktop_entry('/usr/share/applications/tarvelon.desktop')[
            'StartupWMClass'], wm_class)
        self.assertEqual(app.text('Label1'), 'Нажми слева на кнопку!')
        app.close()

        run('apt-get', 'remove', '-y', '-qq', 'tarvelon', env=env)
        for path in INSTALLED:
            with self.subTest(removed=path):
                self.assertFalse(os.path.exists(os.path.join('/usr', path)))


if __name__ == '__main__':
    unittest.main()
