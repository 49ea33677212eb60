#!/usr/bin/env bash
# Installs what is needed, builds everything and runs every test headless.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh test
# The sources as .clang-format lays them out, before anything is built.
bash scripts/check-format.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVELON_TESTS=ON
cmake --build build
# One headless X server for the tests that need a real window (the others
# use Qt's offscreen platform), on a display the server picks itself.
tests/own_server.sh ctest --test-dir build --output-on-failure -j "$(nproc)"
# The whole suite again under AddressSanitizer, UndefinedBehaviorSanitizer
# and LeakSanitizer (the few suppressions are in tests/sanitizers/lsan.supp).
cmake --preset asan
cmake --build --preset asan
# The real-window tests wait for the program on the accessibility bus, which
# a sanitized program under full load can miss: they run one at a time after
# the others.
tests/own_server.sh ctest --preset asan -j "$(nproc)" -LE window
tests/own_server.sh ctest --preset asan -L window
# The program's start-up under ThreadSanitizer (clang): fontconfig's
# configuration is loaded on a thread of its own while the toolkit starts.
cmake --preset tsan
cmake --build --preset tsan
tests/own_server.sh ctest --preset tsan
# The window-definition loader, fuzzed for a fixed time.
bash scripts/fuzz.sh 60
# The browser page, built with Emscripten and tested in a headless Chromium.
bash scripts/build-web.sh
ctest --test-dir build-web --output-on-failure
# The 32-bit Windows program, cross-built with mingw-w64 and tested under Wine;
# a release that has no Wine to run it under is the one reason to leave it out.
if bash scripts/apt-install.sh --has wine; then
  bash scripts/test-win32.sh
else
  echo "test.sh: the Windows part was not run: $(. /etc/os-release && echo "$PRETTY_NAME") has no Wine package to run it under"
fi
