#!/usr/bin/env bash
# The long random-use run, not part of CI: real input on the real window
# (offscreen) compared with the reference model after every event.
#   scripts/random-use.sh [events (default 1000000)] [seed (default: random)]
# Builds in build (the build folder of the README) unless BUILD names another.
set -euo pipefail
cd "$(dirname "$0")/.."
events="${1:-1000000}"
seed="${2:-$(od -An -N4 -tu4 /dev/urandom | tr -d ' ')}"
build="${BUILD:-build}"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target model_tests
QT_QPA_PLATFORM=offscreen TARVELON_EVENTS="$events" TARVELON_SEED="$seed" \
  "$build/tests/model/model_tests" --gtest_filter='RandomUse.EveryEventAgreesWithTheModel'
