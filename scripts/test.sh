#!/usr/bin/env bash
# Installs what is needed, builds everything and runs every test headless.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh test
# The sources as .clang-format lays them out, before anything is built.
bash scripts/check-format.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVELON_TESTS=ON
cmake --build build
# The browser page, built with Emscripten: the random-use test of the build
# above drives it too.
bash scripts/build-web.sh
# One headless X server for the tests that need a real window; the others
# use Qt's offscreen platform.
xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96 -noreset" \
  ctest --test-dir build --output-on-failure -j "$(nproc)"
# The whole suite again under AddressSanitizer, UndefinedBehaviorSanitizer
# and LeakSanitizer (the few suppressions are in tests/sanitizers/lsan.supp).
cmake --preset asan
cmake --build --preset asan
# The real-window tests wait for the program on the accessibility bus, which
# a sanitized program under full load can miss: they run one at a time after
# the others.
xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96 -noreset" ctest --preset asan -j "$(nproc)" -LE window
xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96 -noreset" ctest --preset asan -L window
# The window-definition loader, fuzzed for a fixed time.
bash scripts/fuzz.sh 60
# The browser page, tested in a headless Chromium at the end.
ctest --test-dir build-web --output-on-failure
# The 32-bit Windows program, cross-built with mingw-w64 and tested under Wine.
bash scripts/test-win32.sh
