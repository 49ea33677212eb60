#!/usr/bin/env bash
# Builds the browser program into build-web/: build-web/tarvelon.html is the
# whole program in one page, which works opened from disk or from any web
# server and fetches nothing. Installs what it needs first (setup.sh web).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh web
# Debian's emscripten runs its tools on Node.js with Debian's Node modules,
# which another Node.js on PATH does not find by itself.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"
emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel \
  -DTARVELON_QT=OFF -DTARVELON_WEB=ON -DTARVELON_TESTS=ON
cmake --build build-web -j4
echo "build-web/tarvelon.html"
