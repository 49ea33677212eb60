#!/usr/bin/env bash
# Runs a command on an X server of its own, where no window manager runs and
# no other test's window takes the focus.
set -euo pipefail
out="$(mktemp -d)"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -dpi 96 -nolisten tcp -noreset 3>"$out/display" \
  >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$out"' EXIT
for _ in $(seq 100); do [ -s "$out/display" ] && break; sleep 0.05; done
[ -s "$out/display" ] || { echo "Xvfb did not start"; exit 1; }
DISPLAY=":$(head -n1 "$out/display")" "$@"
