#!/usr/bin/env bash
# Builds the 32-bit Windows program and its tests with mingw-w64 and runs the
# tests under Wine on a headless X server of their own. Run by scripts/test.sh
# after the Linux part, once scripts/setup.sh has installed the tools.
set -euo pipefail
cd "$(dirname "$0")/.."
start=$SECONDS
cmake --preset win32
cmake --build --preset win32
built=$SECONDS
echo "tarvelon.exe: $(stat -c %s build-win32/tarvelon.exe) bytes"

export WINEPREFIX="$PWD/build-win32/wineprefix"
status=0
# Wine's desktop process keeps the display it was started with: everything
# from the prefix on runs on the one headless X server. The prefix is made
# before the tests, not by the first of many started at once, and one Wine
# server stays up for all of them.
tests/own_server.sh bash -c '
  scripts/wine-run.sh --unmanaged "$WINEPREFIX" cmd /c ver >/dev/null
  wineserver -p
  ctest --test-dir build-win32 --output-on-failure -j "$(nproc)"
  status=$?
  wineserver -k || true
  exit $status' || status=$?
echo "Windows part: build $((built - start)) s, tests $((SECONDS - built)) s"
exit $status
