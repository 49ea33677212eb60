#!/usr/bin/env bash
# The CPU an idle window uses with a long name in the focused Edit1, beside
# the bare Qt window (bench/baseline) whose Edit1 is a bare QLineEdit
# holding the same text: the process's CPU time (utime + stime in
# /proc/PID/stat) over SECONDS of nothing happening, with the field focused
# and then with the focus moved on by Tab. On an X server of its own.
#
#   bash bench/idle.sh [CHARACTERS, default 4000000] [SECONDS, default 10]
#
# Needs the benchmark build (bash bench/run.sh makes it, or cmake with
# -DTARVELON_BENCH=ON in build-bench) and xclip, xdotool.
set -euo pipefail
cd "$(dirname "$0")/.."
CHARACTERS=${1:-4000000}
SECONDS_IDLE=${2:-10}
BUILD=${BUILD:-build-bench}
OUT=$(mktemp -d)
trap 'rm -rf "$OUT"' EXIT
/usr/bin/python3 - "$OUT/name.txt" "$CHARACTERS" <<'PY'
import sys
piece = "Маша Иванов Пётр "
n = int(sys.argv[2])
open(sys.argv[1], "w").write((piece * (n // len(piece) + 1))[:n])
PY
export XDG_RUNTIME_DIR="$OUT/runtime"
mkdir -p -m 700 "$XDG_RUNTIME_DIR"

tests/own_server.sh bash -s "$BUILD" "$OUT" "$SECONDS_IDLE" <<'IN_SERVER'
set -euo pipefail
build=$1 out=$2 seconds=$3
"$build/bench/baseline" --print-layout >"$out/layout.txt"
read -r ex ey ew eh < <(awk '$1 == "Edit1" { print $2, $3, $4, $5 }' "$out/layout.txt")
ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
cpu() {  # cpu PID: percent of one core over the idle time
  local before after
  before=$(ticks "$1")
  sleep "$seconds"
  after=$(ticks "$1")
  awk -v d=$((after - before)) -v hz="$(getconf CLK_TCK)" -v s="$seconds" \
    'BEGIN { printf "%.1f", 100 * d / hz / s }'
}
for program in tarvelon bench/baseline; do
  # In the foreground (-quiet), so that it is this process that holds the
  # clipboard and is ended after.
  xclip -quiet -selection clipboard -i "$out/name.txt" </dev/null >/dev/null 2>&1 &
  clip=$!
  "$build/$program" 2>/dev/null &
  pid=$!
  win=""
  for _ in $(seq 200); do
    win=$(xdotool search --name '^Тарвелон$' 2>/dev/null | head -n1 || true)
    [ -n "$win" ] && break
    sleep 0.05
  done
  xdotool mousemove --window "$win" $((ex + ew / 2)) $((ey + eh / 2)) click 1
  xdotool key --window "$win" ctrl+v
  # The paste and its drawing keep a core busy; they are done once a second
  # passes with under nine tenths of it spent.
  for _ in $(seq 120); do
    t0=$(ticks "$pid")
    sleep 1
    [ $(($(ticks "$pid") - t0)) -lt $(($(getconf CLK_TCK) * 9 / 10)) ] && break
  done
  focused=$(cpu "$pid")
  xdotool key --window "$win" Tab
  sleep 1
  unfocused=$(cpu "$pid")
  echo "$program: ${focused} % of a core idle with the name focused, ${unfocused} % after Tab"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  kill "$clip" 2>/dev/null || true
  wait "$clip" 2>/dev/null || true
done
IN_SERVER
