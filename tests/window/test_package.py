"""Installing Tarvelon: the install tree, and the Debian package in a root of
its own (never the machine's package database, which other tools may hold)."""
import gzip
import math
import os
import shutil
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET

from PIL import Image

from harness import SOURCE_DIR, App, Display

BUILD_DIR = os.environ.get('TARVELON_BUILD_DIR', os.path.join(SOURCE_DIR, 'build'))
VERSION = os.environ.get('TARVELON_VERSION', '')
APP_ID = 'org.tarvelon.Tarvelon'
DESKTOP = 'share/applications/%s.desktop' % APP_ID
METAINFO = 'share/metainfo/%s.metainfo.xml' % APP_ID
ICON_SIZES = [16, 24, 32, 48, 64, 128, 256]
ICONS = ['share/icons/hicolor/%dx%d/apps/tarvelon.png' % (s, s) for s in ICON_SIZES]
MAN_PAGES = ['share/man/man1/tarvelon.1.gz', 'share/man/ru/man1/tarvelon.1.gz']
DOCS = ['share/doc/tarvelon/copyright', 'share/doc/tarvelon/changelog.gz']
INSTALLED = ['bin/tarvelon', DESKTOP, METAINFO] + ICONS + MAN_PAGES + DOCS
XML_LANG = '{http://www.w3.org/XML/1998/namespace}lang'


def run(*args, **kwargs):
    return subprocess.run(args, check=True, capture_output=True, text=True, **kwargs).stdout


def desktop_entry(path):
    entry = {}
    for line in open(path, encoding='utf-8'):
        if '=' in line and not line.startswith('#'):
            key, value = line.rstrip('\n').split('=', 1)
            entry[key] = value
    return entry


def pixels(path):
    return list(Image.open(path).convert('RGBA').getdata())


class InstallTreeTest(unittest.TestCase):
    """What `cmake --install` puts in place, as a packager of any system gets it."""

    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.mkdtemp(prefix='tarvelon-install-')
        cls.prefix = os.path.join(cls.tmp, 'usr')
        run('cmake', '--install', BUILD_DIR, '--prefix', cls.prefix)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.tmp)

    def path(self, name):
        return os.path.join(self.prefix, name)

    def test_install_puts_every_file_in_place(self):
        for name in INSTALLED:
            with self.subTest(name):
                self.assertTrue(os.path.isfile(self.path(name)))
        self.assertTrue(os.access(self.path('bin/tarvelon'), os.X_OK))

    def test_desktop_entry_is_valid_and_named_by_the_application_id(self):
        run('desktop-file-validate', self.path(DESKTOP))
        entry = desktop_entry(self.path(DESKTOP))
        self.assertEqual(entry['Name'], 'Тарвелон')
        self.assertIn('Education', entry['Categories'].split(';'))
        self.assertEqual((entry['Exec'], entry['Icon']), ('tarvelon', 'tarvelon'))

    def test_theme_icons_are_the_window_icon_at_each_size(self):
        window_icon = Image.open(os.path.join(SOURCE_DIR, 'resources', 'MAINICON.ico'))
        window_icon = window_icon.convert('RGBA')
        self.assertEqual(window_icon.size, (32, 32))
        for size, name in zip(ICON_SIZES, ICONS):
            with self.subTest(size=size):
                icon = Image.open(self.path(name)).convert('RGBA')
                self.assertEqual(icon.size, (size, size))
                if size % 32 == 0:
                    # Whole multiples repeat each pixel: the same picture, not a smoothed one.
                    expected = window_icon.resize((size, size), Image.Resampling.NEAREST)
                    self.assertEqual(list(icon.getdata()), list(expected.getdata()))
                else:
                    # Other sizes average the area each pixel covers, colour weighted by
                    # opacity: the picture enlarged by a whole factor, then reduced by one.
                    common = math.gcd(32, size)
                    expected = window_icon.resize((32 * size // common,) * 2,
                                                  Image.Resampling.NEAREST)
                    expected = expected.convert('RGBa').reduce(32 // common)
                    worst = max(abs(a - b) for p, q in zip(icon.convert('RGBa').getdata(),
                                                           expected.getdata())
                                for a, b in zip(p, q))
                    self.assertLessEqual(worst, 2)

    def test_checked_in_icons_are_what_the_drawing_script_draws(self):
        out = os.path.join(self.tmp, 'drawn')
        os.makedirs(out)
        resources = os.path.join(SOURCE_DIR, 'resources')
        run(sys.executable, os.path.join(resources, 'make_icon.py'), out)
        for name in ['MAINICON.ico'] + ['icons/hicolor/' + icon.split('/', 3)[3]
                                        for icon in ICONS]:
            with self.subTest(name):
                with open(os.path.join(out, name), 'rb') as drawn, \
                        open(os.path.join(resources, name), 'rb') as checked_in:
                    self.assertEqual(drawn.read(), checked_in.read())

    def test_manual_pages_name_the_program_and_say_it_takes_no_options(self):
        for name, options, no_options in [
                (MAN_PAGES[0], 'OPTIONS', 'takes no options'),
                (MAN_PAGES[1], 'ПАРАМЕТРЫ', 'не принимает ни параметров')]:
            with self.subTest(name):
                env = dict(os.environ, MANWIDTH='200', LC_ALL='C.UTF-8')
                text = run('man', '-l', '-Tutf8', '-P', 'cat', self.path(name), env=env)
                plain = ''.join(c for i, c in enumerate(text)
                                if c != '\b' and (i + 1 >= len(text) or text[i + 1] != '\b'))
                self.assertIn('tarvelon', plain.split('\n')[0].lower())
                self.assertIn(options, plain)
                self.assertIn(no_options, ' '.join(plain.split()))
                warnings = subprocess.run(
                    ['man', '--warnings', '-E', 'UTF-8', '-l', '-Tutf8', '-Z', self.path(name)],
                    capture_output=True, text=True, env=env)
                self.assertEqual(warnings.stderr, '')

    def test_copyright_carries_the_licence_text_of_the_repository(self):
        copyright = open(self.path(DOCS[0]), encoding='utf-8').read()
        self.assertTrue(copyright.startswith(
            'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n'))
        paragraphs = copyright.rstrip('\n').split('\n\n')
        licences = {p.split('\n', 1)[0]: p.split('\n', 1)[1] for p in paragraphs
                    if p.startswith('License: ')}
        body = licences['License: Expat']
        lines = ['' if line == ' .' else line[1:] for line in body.split('\n')]
        licence = open(os.path.join(SOURCE_DIR, 'LICENSE'), encoding='utf-8').read()
        self.assertEqual('\n'.join(lines) + '\n', licence)
        self.assertIn('Copyright: 2026 Tarvelon developers', copyright)
        # The bitmap face built into the program is named with its own licence,
        # whose text is Debian's.
        files = {p.split('\n', 1)[0]: p for p in paragraphs if p.startswith('Files: ')}
        face = files['Files: resources/fonts/ms_sans_serif.ttf']
        self.assertTrue(os.path.isfile(os.path.join(SOURCE_DIR, 'resources/fonts/ms_sans_serif.ttf')))
        self.assertIn('\nLicense: LGPL-2.1+\n', face)
        self.assertIn('/usr/share/common-licenses/LGPL-2.1', licences['License: LGPL-2.1+'])

    def test_change_log_names_this_version(self):
        with gzip.open(self.path(DOCS[1]), 'rt', encoding='utf-8') as f:
            first = f.readline()
        self.assertEqual(first.split()[:2], ['tarvelon', '(%s)' % VERSION])

    def test_metainfo_validates_and_launches_the_desktop_entry(self):
        metainfo = self.path(METAINFO)
        run('appstreamcli', 'validate', '--no-net', metainfo)
        root = ET.parse(metainfo).getroot()
        self.assertEqual(root.get('type'), 'desktop-application')
        self.assertEqual(root.findtext('id'), APP_ID)
        self.assertEqual(root.findtext('launchable'), os.path.basename(DESKTOP))
        self.assertEqual(root.findtext('project_license'), 'MIT')
        self.assertIsNotNone(root.find('content_rating'))
        self.assertEqual(root.find('releases/release').get('version'), VERSION)
        for tag in ['name', 'summary']:
            with self.subTest(tag):
                by_language = {e.get(XML_LANG): e.text for e in root.findall(tag)}
                self.assertEqual(set(by_language), {None, 'ru'})
                self.assertRegex(by_language['ru'], '[а-яА-Я]')
        names = {e.get(XML_LANG): e.text for e in root.findall('name')}
        self.assertEqual(names, {None: 'Tarvelon',
                                 'ru': desktop_entry(self.path(DESKTOP))['Name']})


class DebianPackageTest(unittest.TestCase):
    """The .deb from cpack, checked as Debian checks packages and installed
    with dpkg into a root of its own."""

    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.mkdtemp(prefix='tarvelon-deb-')
        run('cpack', '-G', 'DEB', '--config', os.path.join(BUILD_DIR, 'CPackConfig.cmake'),
            '-B', cls.tmp)
        debs = [f for f in os.listdir(cls.tmp) if f.endswith('.deb')]
        assert len(debs) == 1, debs
        cls.deb = os.path.join(cls.tmp, debs[0])

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.tmp)

    def test_package_names_its_version_and_what_it_needs(self):
        self.assertEqual(run('dpkg-deb', '-f', self.deb, 'Version').strip(), VERSION)
        depends = [d.strip().split()[0]
                   for d in run('dpkg-deb', '-f', self.deb, 'Depends').split(',')]
        for package in ['fonts-liberation', 'qt6-translations-l10n', 'libqt6widgets6', 'libc6']:
            with self.subTest(depends=package):
                self.assertIn(package, depends)
        # The bitmap face is built into the program: not every release has it.
        self.assertNotIn('fonts-wine', depends)

    def test_this_release_can_install_what_it_depends_on(self):
        # apt resolves the package's dependencies from this release's lists.
        result = subprocess.run(['apt-get', 'install', '--simulate', '--no-install-recommends',
                                 self.deb], capture_output=True, text=True)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertRegex(result.stdout,
                         r'(?m)^Inst tarvelon |^tarvelon is already the newest version')

    def test_lintian_finds_no_error_and_no_warning(self):
        result = subprocess.run(['lintian', '--fail-on', 'error,warning', '--tag-display-limit',
                                 '0', self.deb], capture_output=True, text=True)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        tags = [line for line in result.stdout.splitlines() if line[:2] in ('E:', 'W:')]
        self.assertEqual(tags, [])

    def test_installs_starts_and_goes_away_without_a_trace(self):
        root = os.path.join(self.tmp, 'root')
        admin = os.path.join(root, 'var', 'lib', 'dpkg')
        for folder in ['info', 'updates']:
            os.makedirs(os.path.join(admin, folder))
        open(os.path.join(admin, 'status'), 'w').close()
        # The libraries and fonts it depends on are the machine's, unknown to
        # this root's package database.
        dpkg = ['dpkg', '--root', root, '--log=/dev/null', '--force-depends']
        run(*dpkg, '--install', self.deb)
        usr = os.path.join(root, 'usr')
        for name in INSTALLED:
            with self.subTest(installed=name):
                self.assertTrue(os.path.isfile(os.path.join(usr, name)))
        entry = desktop_entry(os.path.join(usr, DESKTOP))

        display = Display()
        self.addCleanup(display.close)
        # Started as the desktop's menu starts it: the entry's command on PATH.
        env = dict(os.environ, PATH=os.path.join(usr, 'bin') + os.pathsep + os.environ['PATH'])
        program = shutil.which(entry['Exec'], path=env['PATH'])
        self.assertEqual(program, os.path.join(usr, 'bin', 'tarvelon'))
        app = App(display, program=program)
        self.addCleanup(app.close)
        self.assertEqual(app.window_geometry()[2:], (730, 441))
        # The desktop matches the window to its menu entry by the window's class.
        wm_class = run('xprop', '-id', app.window, 'WM_CLASS', env=display.env())
        self.assertIn('"%s"' % entry['StartupWMClass'], wm_class)
        self.assertEqual(app.text('Label1'), 'Нажми слева на кнопку!')
        app.close()

        run(*dpkg, '--purge', 'tarvelon')
        left = [os.path.join(top, name) for top, folders, files in os.walk(root)
                for name in files + folders if not top.startswith(os.path.join(root, 'var'))
                and name != 'var']
        self.assertEqual(left, [])


if __name__ == '__main__':
    unittest.main()
