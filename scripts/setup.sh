#!/usr/bin/env bash
# Installs everything Tarvelon needs to build, run and test on Debian 12.
set -euo pipefail
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
PACKAGES=(
  # build
  cmake ninja-build g++ pkg-config qt6-base-dev libgl-dev
  # fonts: the design's bitmap face and the metric stand-in for larger sizes
  fonts-wine fonts-liberation
  # tests: unit tests, a headless X server, input injection, screenshots
  libgtest-dev libgmock-dev xvfb xauth xdotool x11-utils imagemagick python3
  # real-window tests: pixels, keyboard maps, the accessibility bus and its client
  python3-pil x11-xserver-utils dbus-daemon at-spi2-core python3-pyatspi gir1.2-atspi-2.0
  # desktop integration: the desktop entry check and the Debian package
  desktop-file-utils dpkg-dev file
  # sanitizer build and loader fuzzing: Debian's clang with libFuzzer's runtime
  clang libclang-rt-14-dev
)
bash "$(dirname "$0")/apt-install.sh" "${PACKAGES[@]}"

# The 32-bit Windows program: Debian's mingw-w64 cross compiler, and Wine with
# 32-bit support to run it and its tests. Wine takes the ANSI code page from
# the locale, so the Russian one (code page 1251) must exist.
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  $SUDO dpkg --add-architecture i386
fi
bash "$(dirname "$0")/apt-install.sh" g++-mingw-w64-i686 wine wine32:i386 locales
if ! locale -a | grep -qx 'ru_RU.utf8'; then
  $SUDO sed -i 's/^# *ru_RU.UTF-8 UTF-8/ru_RU.UTF-8 UTF-8/' /etc/locale.gen
  $SUDO locale-gen ru_RU.UTF-8 >/dev/null
fi
