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
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ "${#missing[@]}" -gt 0 ]; then
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The 32-bit Windows program: Debian's mingw-w64 cross compiler, and Wine with
# 32-bit support to run it and its tests. Wine takes the ANSI code page from
# the locale, so the Russian one (code page 1251) must exist.
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  $SUDO dpkg --add-architecture i386
  win_update=1
fi
WIN_PACKAGES=(g++-mingw-w64-i686 wine wine32:i386 locales)
win_missing=()
for p in "${WIN_PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || win_missing+=("$p")
done
if [ "${#win_missing[@]}" -gt 0 ]; then
  if [ -n "${win_update:-}" ] || [ "${#missing[@]}" -eq 0 ]; then $SUDO apt-get update -qq; fi
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends \
    "${win_missing[@]}"
fi
if ! locale -a | grep -qx 'ru_RU.utf8'; then
  $SUDO sed -i 's/^# *ru_RU.UTF-8 UTF-8/ru_RU.UTF-8 UTF-8/' /etc/locale.gen
  $SUDO locale-gen ru_RU.UTF-8 >/dev/null
fi
