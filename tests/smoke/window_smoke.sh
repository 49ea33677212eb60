#!/usr/bin/env bash
# Starts the real program on an X server (of its own: tests/own_server.sh runs
# this), finds its window by title, checks its size and that it drew its
# coloured texts, and keeps a screenshot.
set -euo pipefail
program="$1"
out="${2:-$(mktemp -d)}"
mkdir -p "$out"
"$program" --platform offscreen -style fusion &   # arguments must change nothing
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT
win=""
for _ in $(seq 100); do
  win=$(xdotool search --name '^Тарвелон$' 2>/dev/null | head -n1 || true)
  [ -n "$win" ] && break
  sleep 0.1
done
[ -n "$win" ] || { echo "no window titled Тарвелон"; exit 1; }
geometry=$(xwininfo -id "$win" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w"x"h}')
[ "$geometry" = "730x441" ] || { echo "window is $geometry, not 730x441"; exit 1; }
count() { echo "$histogram" | awk -v c="$1" 'index($0, c) {n += $1} END {print n + 0}'; }
# The first drawing has reached the screen once its coloured texts are there;
# until then the window is shot again.
for _ in $(seq 100); do
  import -window "$win" "$out/window.png"
  histogram=$(convert "$out/window.png" -format %c histogram:info:-)
  red=$(count "#FF0000")
  teal=$(count "#008080")
  black=$(count "#000000")
  [ "$red" -gt 300 ] && [ "$teal" -gt 20 ] && [ "$black" -gt 200 ] && break
  sleep 0.1
done
size=$(identify -format '%wx%h' "$out/window.png")
[ "$size" = "730x441" ] || { echo "screenshot is $size"; exit 1; }
echo "window $win $geometry; red $red, teal $teal, black $black pixels; screenshot $out/window.png"
[ "$red" -gt 300 ] || { echo "the red labels were not drawn"; exit 1; }
[ "$teal" -gt 20 ] || { echo "the colour list's teal text was not drawn"; exit 1; }
[ "$black" -gt 200 ] || { echo "Label1's black text was not drawn"; exit 1; }
kill -0 $pid || { echo "the program ended by itself"; exit 1; }
# Closing the window, as its close box does, ends the program with exit code 0.
python3 "$(dirname "$0")/close_window.py" "$win"
code=""
for _ in $(seq 100); do
  if ! kill -0 $pid 2>/dev/null; then
    wait $pid && code=0 || code=$?
    break
  fi
  sleep 0.1
done
[ "$code" = "0" ] || { echo "closing the window did not end the program with 0 (got '${code:-still running}')"; exit 1; }
echo "closed: exit code 0"
