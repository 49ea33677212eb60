#!/usr/bin/env bash
# Builds the window-definition loader's libFuzzer target (clang, AddressSanitizer)
# and fuzzes it for a fixed number of seconds (default 60), starting from the
# corpus kept in tests/fuzz/corpus. Any crash, hang, leak or misshapen error
# message ends the run with a failure and leaves the input in build-fuzz/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
cmake --preset fuzz
cmake --build --preset fuzz
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp tests/fuzz/corpus/* "$work"/
ASAN_OPTIONS=detect_leaks=1 build-fuzz/tests/fuzz/loader_fuzz \
  -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
  -artifact_prefix=build-fuzz/ "$work"
