#!/usr/bin/env bash
# Installs with apt-get what Tarvelon needs on Debian 12, 13 or testing:
#   scripts/setup.sh run    building and running the Linux program
#   scripts/setup.sh test   that, and everything the tests need (the default)
#   scripts/setup.sh web    building the browser page alone
# Package names carry no release's version numbers, so one list serves them
# all; where releases name a package differently, "a|b" takes the first the
# release has (scripts/apt-install.sh).
set -euo pipefail
profile="${1:-test}"
here="$(dirname "$0")"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

RUN=(
  # build (libxcb for asking the window manager for its frame)
  cmake ninja-build g++ pkg-config qt6-base-dev libgl-dev libxcb1-dev
  # fonts: the metric stand-in for larger sizes (the design's bitmap face is
  # built into the program)
  fonts-liberation
  # the toolkit's own texts (context menus, message box buttons) in Russian
  qt6-translations-l10n
)
WEB=(
  # the browser page: Debian's Emscripten, cmake and ninja, python3 with
  # fontTools to cut the bundled stand-in typeface down to the page's scripts
  emscripten cmake ninja-build python3 python3-fonttools fonts-liberation
  # and a headless Chromium driven through WebDriver, which runs the page once
  # to write its window into it (drawn before the program has started)
  chromium chromium-driver python3-selenium
)
TEST=(
  # unit tests, a headless X server, input injection, screenshots
  libgtest-dev libgmock-dev xvfb xauth xdotool x11-utils imagemagick python3
  # real-window tests: pixels, keyboard maps, a session bus and the
  # accessibility bus with its client
  python3-pil x11-xserver-utils dbus-daemon dbus-bin at-spi2-core python3-pyatspi
  gir1.2-atspi-2.0
  # the screen reader the window is walked with
  orca
  # a second stand-in face, which the test of choosing among them measures
  fonts-dejavu-core
  # window managers the window is tried under, and a client to ask them
  openbox xfwm4 wmctrl
  # packages: the desktop entry check, the Debian package and its checks
  # (lintian, the AppStream validator, the manual pages), the Windows zip
  # and installer
  desktop-file-utils dpkg-dev file lintian appstream man-db unzip nsis
  # sanitizer build and loader fuzzing: Debian's clang with libFuzzer's
  # runtime; the format check
  clang libclang-rt-dev clang-format
  # the browser page in a headless Chromium, driven through WebDriver
  chromium chromium-driver python3-selenium
)

case "$profile" in
  run) bash "$here/apt-install.sh" "${RUN[@]}" ;;
  web) bash "$here/apt-install.sh" "${WEB[@]}" ;;
  test)
    bash "$here/apt-install.sh" "${RUN[@]}" "${WEB[@]}" "${TEST[@]}"
    # The 32-bit Windows program: Debian's mingw-w64 cross compiler, and Wine
    # with 32-bit support and its own fonts (the Windows program's "MS Sans
    # Serif") to run it and its tests. Wine takes the ANSI code page from the
    # locale, so the Russian one (code page 1251) must exist.
    # A release without Wine (Debian testing at times) gets none of these,
    # and scripts/test.sh says that the Windows part was not run.
    if bash "$here/apt-install.sh" --has wine; then
      if ! dpkg --print-foreign-architectures | grep -qx i386; then
        $SUDO dpkg --add-architecture i386
      fi
      bash "$here/apt-install.sh" g++-mingw-w64-i686 wine wine32:i386 fonts-wine locales
      if ! locale -a | grep -qx 'ru_RU.utf8'; then
        $SUDO sed -i 's/^# *ru_RU.UTF-8 UTF-8/ru_RU.UTF-8 UTF-8/' /etc/locale.gen
        $SUDO locale-gen ru_RU.UTF-8 >/dev/null
      fi
    else
      echo "setup.sh: this release has no Wine package; the Windows program's tools are not installed"
    fi
    ;;
  *) echo "usage: setup.sh [run|test|web]" >&2; exit 2 ;;
esac
