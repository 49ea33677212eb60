#!/usr/bin/env bash
# Starts the program twice on one X server (of its own, with no other test's
# window on it: tests/own_server.sh runs this): there must be two windows
# titled Тарвелон, and keys typed into one must change that one's
# pixels and leave the other's exactly as they were, in both directions.
set -euo pipefail
program="$1"
out="${2:-$(mktemp -d)}"
mkdir -p "$out"
rm -f "$out"/*.png

pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
}
trap cleanup EXIT
export QT_QPA_PLATFORM=xcb

"$program" & pids+=($!)
"$program" & pids+=($!)

window_of() {  # the visible window titled Тарвелон of one process
  xdotool search --all --onlyvisible --pid "$1" --name '^Тарвелон$' 2>/dev/null | head -n1
}
wins=()
for p in "${pids[@]}"; do
  w=""
  for _ in $(seq 100); do
    w=$(window_of "$p" || true)
    [ -n "$w" ] && break
    sleep 0.1
  done
  [ -n "$w" ] || { echo "process $p shows no window titled Тарвелон"; exit 1; }
  wins+=("$w")
done
count=$(xdotool search --onlyvisible --name '^Тарвелон$' | wc -l)
[ "$count" -eq 2 ] || { echo "$count windows titled Тарвелон, not 2"; exit 1; }
[ "${wins[0]}" != "${wins[1]}" ] || { echo "both processes report one window"; exit 1; }

# Both open centred, one over the other: set them side by side, one above the other.
xdotool windowmove --sync "${wins[0]}" 0 0
xdotool windowmove --sync "${wins[1]}" 0 520

shot() { import -window "$1" "$out/$2.png"; }
differ() {  # the number of pixels in which two shots differ
  # Counted here rather than by ImageMagick's `compare -metric AE`, which
  # prints an integer in version 6 but in 7 counts a partly changed pixel as
  # a fraction of one. A pixel differs where any of its channels does.
  "${TARVELON_PYTHON:-python3}" -c '
import sys
from PIL import Image, ImageChops
a, b = (Image.open(path).convert("RGB") for path in sys.argv[1:3])
if a.size != b.size:
    print(max(a.width * a.height, b.width * b.height))
else:
    r, g, b = ImageChops.difference(a, b).split()
    most = ImageChops.lighter(ImageChops.lighter(r, g), b)
    print(most.width * most.height - most.histogram()[0])
' "$out/$1.png" "$out/$2.png"
}
# Shoots a window until two shots in a row are alike: what it shows has
# stopped changing. The last shot is kept as NAME.png.
settle() {  # window, name
  shot "$1" "$2"
  for _ in $(seq 100); do
    mv "$out/$2.png" "$out/$2.previous.png"
    shot "$1" "$2"
    [ "$(differ "$2.previous" "$2")" = "0" ] && return 0
    sleep 0.1
  done
  echo "window $1 did not stop changing"
  exit 1
}
# Keys go to one window; the other is shot before and after.
type_into() {  # window, name of the other's shots, keys...
  local win="$1" other="$2" tag="$3"
  shift 3
  xdotool windowfocus --sync "$win"
  # Both redraw for the focus that moved; the shots before are taken after.
  settle "$win" "${tag}_before"
  settle "$other" "${tag}_other_before"
  xdotool key --delay 50 "$@"
  # The keys have been answered once the window shows a change and then
  # stops changing; by then a change in the other would show too.
  for _ in $(seq 100); do
    shot "$win" "${tag}_after"
    [ "$(differ "${tag}_before" "${tag}_after")" -gt 100 ] && break
    sleep 0.1
  done
  settle "$win" "${tag}_after"
  settle "$other" "${tag}_other_after"
  changed=$(differ "${tag}_before" "${tag}_after")
  untouched=$(differ "${tag}_other_before" "${tag}_other_after")
  echo "$tag: $changed pixels changed in the window typed into, $untouched in the other"
  [ "$changed" -gt 100 ] || { echo "the window typed into did not change"; exit 1; }
  [ "$untouched" -eq 0 ] || { echo "the other window changed too"; exit 1; }
}
# From the tab strip, Tab reaches Button1 and Space presses it.
type_into "${wins[0]}" "${wins[1]}" first Tab space
# In the second window, Tab twice reaches Edit1, where a name is typed.
type_into "${wins[1]}" "${wins[0]}" second Tab Tab a b c

for w in "${wins[@]}"; do
  title=$(xdotool getwindowname "$w")
  [ "$title" = "Тарвелон" ] || { echo "window $w is titled '$title'"; exit 1; }
done
for p in "${pids[@]}"; do
  kill -0 "$p" 2>/dev/null || { echo "process $p ended"; exit 1; }
done
echo "two independent windows"
