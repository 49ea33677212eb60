#!/usr/bin/env bash
# The window at 16 bits per pixel is the window at 24, within the colours
# 16 bits have; on an 8-bit screen, which the toolkit cannot draw on, the
# program says so in one line and ends with status 1 before any window.
#   screen_depth.sh PROGRAM OUT_DIR
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
program="$1"
out="$2"
mkdir -p "$out"
export XDG_RUNTIME_DIR="$out/runtime"
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
fail=0

shoot() { # depth: a settled screenshot of the window at that depth
  "$here/../own_server.sh" -s "-screen 0 1280x1024x$1 -dpi 96" bash -c '
    "$0" 2>"$1/err$2" &
    pid=$!
    win=""
    for _ in $(seq 200); do
      win=$(xdotool search --name "^Тарвелон\$" 2>/dev/null | head -n1 || true)
      [ -n "$win" ] && break
      sleep 0.05
    done
    [ -n "$win" ] || { echo "no window at $2 bits"; kill "$pid"; exit 1; }
    # Settled once two shots in a row are the same.
    import -window "$win" "$1/depth$2.png"
    for _ in $(seq 50); do
      sleep 0.2
      import -window "$win" "$1/next.png"
      cmp -s "$1/depth$2.png" "$1/next.png" && break
      mv "$1/next.png" "$1/depth$2.png"
    done
    kill "$pid"' "$program" "$out" "$1"
}

shoot 24 || fail=1
shoot 16 || fail=1
# 13 % of a channel: 16 bits keep 5 or 6 of 8, and antialiased edges are
# blended in them. A text drawn wrongly differs by far more (black on white).
# Counted here rather than by ImageMagick's `compare -metric AE`, which
# prints an integer in version 6 but in 7 counts a partly changed pixel as a
# fraction of one.
differing=$("${TARVELON_PYTHON:-python3}" -c '
import sys
from PIL import Image, ImageChops
a, b = (Image.open(path).convert("RGB") for path in sys.argv[1:3])
if a.size != b.size:
    print(max(a.width * a.height, b.width * b.height))
    sys.exit()
r, g, b = ImageChops.difference(a, b).split()
most = ImageChops.lighter(ImageChops.lighter(r, g), b)
far = most.point(lambda v: 255 if v > 255 * 13 // 100 else 0)
far.save(sys.argv[3])
print(far.histogram()[255])
' "$out/depth24.png" "$out/depth16.png" "$out/difference.png" 2>&1)
if [ "$differing" != "0" ]; then
  echo "FAIL 16 bits: $differing pixels differ from the window at 24 bits (see $out/difference.png)"
  fail=1
else
  echo "ok   16 bits: the window as at 24 bits"
fi

err=$("$here/../own_server.sh" -s "-screen 0 1280x1024x8 -dpi 96" bash -c '"$0" 2>&1 >/dev/null; echo "status $?"' "$program")
expected="tarvelon: нужен дисплей не менее чем с 16 битами на точку, у этого 8
status 1"
if [ "$err" != "$expected" ]; then
  echo "FAIL 8 bits:"
  printf '%s\n' "$err"
  fail=1
else
  echo "ok   8 bits: $(printf '%s' "$err" | head -n1)"
fi
exit $fail
