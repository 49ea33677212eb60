#!/usr/bin/env bash
# Runs a command on an X server of its own, where no window manager runs and
# no other test's window takes the focus. The server picks a free display
# itself and writes its number to a pipe (-displayfd), so two runs cannot
# take the same display, whatever they share.
#   own_server.sh [-s "SERVER OPTIONS"] COMMAND [ARGUMENTS...]
# The options default to a 1280x1024 screen at 24 bits and 96 dpi. The
# command gets DISPLAY, and XSERVER_PID to take the server away.
set -euo pipefail
options="-screen 0 1280x1024x24 -dpi 96"
if [ "${1:-}" = "-s" ]; then
  options="$2"
  shift 2
fi
out="$(mktemp -d)"
# shellcheck disable=SC2086 # the options are words
Xvfb -displayfd 3 $options -nolisten tcp -noreset 3>"$out/display" >"$out/log" 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$out"' EXIT
for _ in $(seq 200); do
  [ -s "$out/display" ] && break
  kill -0 "$xvfb" 2>/dev/null || break
  sleep 0.05
done
[ -s "$out/display" ] || { echo "Xvfb did not start:"; cat "$out/log"; exit 1; }
status=0
DISPLAY=":$(head -n1 "$out/display")" XSERVER_PID="$xvfb" "$@" || status=$?
exit "$status"
