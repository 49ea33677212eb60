#!/usr/bin/env bash
# Runs Tarvelon's benchmarks and writes bench/RESULTS.md and
# bench/name-length.png: start-up, input to pixels and memory of the program
# beside the bare Qt window (bench/baseline) and its start-up beside the plain
# Qt window in Qt's default fonts and style (the "plain" target), measured
# alternately on an Xvfb display of its own, and the in-process benchmarks of
# the main window.
#
#   bash bench/run.sh     RUNS=9 STARTS=30 ROUNDS=20 REPETITIONS=7 EVENTS=100000 by default
#
# From a copy of the tree without .git, set BENCH_COMMIT to what it holds.
set -euo pipefail
cd "$(dirname "$0")/.."
RUNS=${RUNS:-9}
# Starts alone (no inputs) after the window runs: a start varies by more than
# the programs differ, so the start-up ratios are taken over RUNS + STARTS
# pairs.
STARTS=${STARTS:-30}
ROUNDS=${ROUNDS:-20}
REPETITIONS=${REPETITIONS:-7}
EVENTS=${EVENTS:-100000}
BUILD=build-bench
OUT=$BUILD/bench-results

# What the benchmarks need beyond the normal build; nothing of it is needed
# to build or test the program, so scripts/setup.sh leaves it out.
bash scripts/setup.sh
bash scripts/apt-install.sh libx11-dev libxdamage-dev libxtst-dev libbenchmark-dev \
  python3-matplotlib xvfb valgrind xclip

# Built as scripts/run.sh and the package build the program (-O2, with debug
# information that is never loaded), so that what is measured is what runs.
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVELON_BENCH=ON >/dev/null
cmake --build "$BUILD" --target tarvelon baseline plain xmeasure bench_core bench_qt
rm -rf "$OUT"
mkdir -p "$OUT"

# A display of our own, so that nothing else draws on it; the server picks a
# free one and tells its number (-displayfd), so that no other run takes it.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -dpi 96 -nolisten tcp 3>"$OUT/display" \
  >"$OUT/xvfb.log" 2>&1 &
xvfb_pid=$!
trap 'kill "$xvfb_pid" 2>/dev/null || true' EXIT
for _ in $(seq 100); do [ -s "$OUT/display" ] && break; sleep 0.1; done
[ -s "$OUT/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
display=":$(head -n1 "$OUT/display")"
export DISPLAY="$display"
export XDG_RUNTIME_DIR="$OUT/runtime"
mkdir -p -m 700 "$XDG_RUNTIME_DIR"

# Where to click: the baseline puts every widget where Tarvelon's window
# does, and prints the places.
"$BUILD/bench/baseline" --print-layout >"$OUT/layout.txt"
at() {  # at LAYOUT NAME DX DY: a point of the widget, DX and DY in 1/8ths of its size
  awk -v n="$2" -v dx="$3" -v dy="$4" \
    '$1 == n { printf "%d,%d", $2 + $4 * dx / 8, $3 + $5 * dy / 8 }' "$1"
}
input_steps() {  # input_steps LAYOUT: the timed inputs, aimed by that layout
  steps=(
    --measure "click_button1:$ROUNDS:click@$(at "$1" Button1 4 4)"
    --click "$(at "$1" Edit1 4 4)" --measure "key_edit1:$ROUNDS:key@a/key@BackSpace"
    --click "$(at "$1" TrackBar1 3 3)" --measure "right_slider:$ROUNDS:key@Right/key@Left"
    --click "$(at "$1" ComboBox1 2 4)" --measure "combo_keyboard:$ROUNDS:key@Down/key@Up"
  )
}
input_steps "$OUT/layout.txt"

measure() {  # measure NAME PROGRAM [XMEASURE STEP...]
  local load name=$1 program=$2
  shift 2
  load=$(cut -d' ' -f1 /proc/loadavg)
  "$BUILD/bench/xmeasure" "$@" -- "$program" | sed "s/}\$/,\"load\":$load}/" >>"$OUT/$name.jsonl"
}
for run in $(seq "$RUNS"); do
  # ours, baseline, plain, then plain, baseline, ours, ...: none always goes
  # first. The plain window is timed to its drawing settled, without inputs.
  if [ $((run % 2)) -eq 1 ]; then
    measure ours "$BUILD/tarvelon" "${steps[@]}"
    measure baseline "$BUILD/bench/baseline" "${steps[@]}"
    measure plain "$BUILD/bench/plain"
  else
    measure plain "$BUILD/bench/plain"
    measure baseline "$BUILD/bench/baseline" "${steps[@]}"
    measure ours "$BUILD/tarvelon" "${steps[@]}"
  fi
  echo "window run $run of $RUNS done"
done
for run in $(seq "$STARTS"); do
  if [ $((run % 2)) -eq 1 ]; then
    measure start-ours "$BUILD/tarvelon"
    measure start-baseline "$BUILD/bench/baseline"
    measure start-plain "$BUILD/bench/plain"
  else
    measure start-plain "$BUILD/bench/plain"
    measure start-baseline "$BUILD/bench/baseline"
    measure start-ours "$BUILD/tarvelon"
  fi
done
echo "$STARTS starts alone done"

# A long name pasted into Edit1 with Ctrl+V (xclip holds the clipboard), then
# keys, Backspace and clicks on Button1, in ours and in the baseline, whose
# Edit1 is a bare field holding the same text; alternately, NAME_RUNS runs
# of each at each size. After the paste, the caret is moved left and right
# untimed: the first key is timed only once all the paste's work is drawn.
# Six rounds of each input a run: at 10 MB single rounds of either program
# take up to twice the others, and three rounds a run let a few of them move
# the median.
NAME_RUNS=${NAME_RUNS:-3}
NAME_CYCLES=${NAME_CYCLES:-6}
NAME_SIZES=${NAME_SIZES:-"10000 100000 1000000 10000000"}
make_names() {  # make_names DIR: name-BYTES.txt, UTF-8, cut at a character
  /usr/bin/python3 - "$1" $NAME_SIZES <<'PY'
import sys
piece = "Маша Иванов Пётр "
for size in map(int, sys.argv[2:]):
    data = (piece * (size // len(piece.encode()) + 1)).encode()[:size]
    open(f"{sys.argv[1]}/name-{size}.txt", "w").write(data.decode("utf-8", "ignore"))
PY
}
make_names "$OUT"
name_steps() {  # name_steps LAYOUT
  steps=(
    --round-timeout 60000 --click "$(at "$1" Edit1 4 4)" --key-drawn ctrl+v
    --key-drawn Left --key-drawn Right
    --measure "name:$((4 * NAME_CYCLES)):key@a/key@BackSpace/click@$(at "$1" Button1 4 4)/click@$(at "$1" Edit1 4 4)"
  )
}
name_measure() {  # name_measure NAME SIZE PROGRAM [XMEASURE OPTION...]
  local load name=$1 size=$2 program=$3
  shift 3
  load=$(cut -d' ' -f1 /proc/loadavg)
  xclip -selection clipboard -i "$OUT/name-$size.txt" </dev/null >/dev/null 2>&1
  # shellcheck disable=SC2086  # a program under Wine is the script and its arguments
  "$BUILD/bench/xmeasure" --timeout 300000 "$@" "${steps[@]}" -- $program |
    sed "s/}\$/,\"load\":$load,\"size\":$size}/" >>"$OUT/$name.jsonl"
}
name_steps "$OUT/layout.txt"
for size in $NAME_SIZES; do
  for run in $(seq "$NAME_RUNS"); do
    if [ $((run % 2)) -eq 1 ]; then
      name_measure name-ours "$size" "$BUILD/tarvelon"
      name_measure name-baseline "$size" "$BUILD/bench/baseline"
    else
      name_measure name-baseline "$size" "$BUILD/bench/baseline"
      name_measure name-ours "$size" "$BUILD/tarvelon"
    fi
  done
  echo "name runs of $size bytes done"
done
input_steps "$OUT/layout.txt"

# Instructions from exec until the window has settled, which the machine's
# load does not change: each program under callgrind, alternately.
CALLGRIND_RUNS=${CALLGRIND_RUNS:-3}
for run in $(seq "$CALLGRIND_RUNS"); do
  for name in ours baseline plain; do
    program="$BUILD/tarvelon"
    [ "$name" = baseline ] && program="$BUILD/bench/baseline"
    [ "$name" = plain ] && program="$BUILD/bench/plain"
    "$BUILD/bench/xmeasure" --timeout 120000 -- valgrind --tool=callgrind \
      --callgrind-out-file="$OUT/callgrind.$name.$run" "$program" >/dev/null 2>&1
    sed -n 's/^summary: *//p; s/^totals: *//p' "$OUT/callgrind.$name.$run" | head -1 \
      >>"$OUT/instructions.$name"
  done
done

"$BUILD/bench/bench_core" --events="$EVENTS" --benchmark_repetitions="$REPETITIONS" \
  --benchmark_out="$OUT/core.json" --benchmark_out_format=json >"$OUT/core.txt"
QT_QPA_PLATFORM=offscreen "$BUILD/bench/bench_qt" --events="$EVENTS" \
  --benchmark_repetitions="$REPETITIONS" \
  --benchmark_out="$OUT/qt.json" --benchmark_out_format=json >"$OUT/qt.txt"

# The Windows program beside a bare Win32 window with the same common
# controls, both under Wine in one prefix with its wineserver kept running,
# alternately; skipped, with the reason written down, where this fails.
WIN_BUILD=build-bench-win32
if ! command -v wine >/dev/null || ! command -v i686-w64-mingw32-g++-posix >/dev/null; then
  echo "Wine or the mingw-w64 cross compiler is not installed." >"$OUT/win32-skipped"
elif ! { cmake --preset win32 -B "$WIN_BUILD" -DTARVELON_TESTS=OFF -DTARVELON_BENCH=ON &&
         cmake --build "$WIN_BUILD" --target tarvelon_win32 baseline_win32; } \
         >"$OUT/win32-build.log" 2>&1; then
  echo "The cross build failed; see build-bench/bench-results/win32-build.log." >"$OUT/win32-skipped"
else
  prefix="$PWD/$OUT/wineprefix"
  scripts/wine-run.sh --unmanaged "$prefix" cmd /c exit >/dev/null 2>&1 || true
  # The server that made the prefix goes first; then one that stays.
  WINEPREFIX="$prefix" wineserver -w
  WINEPREFIX="$prefix" wineserver -p
  # The same inputs as on Linux. The baseline prints where its controls stand
  # in the client area, where tarvelon.exe's stand too (both from TFORM1.txt);
  # Wine draws the frame inside the X window, and xmeasure finds the client
  # area of the definition's size in it.
  scripts/wine-run.sh --unmanaged "$prefix" "$WIN_BUILD/bench/baseline_win32.exe" --print-layout \
    >"$OUT/win32-layout.txt"
  client=$(awk '$1 == "ClientWidth" { w = $3 } $1 == "ClientHeight" { h = $3 }
                w && h { print w "," h; exit }' resources/TFORM1.txt)
  input_steps "$OUT/win32-layout.txt"
  wine_measure() {  # wine_measure NAME PROGRAM.exe [STEP...]
    local load name=$1 program=$2
    shift 2
    load=$(cut -d' ' -f1 /proc/loadavg)
    "$BUILD/bench/xmeasure" --any-window --client "$client" --timeout 60000 "$@" -- \
      scripts/wine-run.sh --unmanaged "$prefix" "$program" |
      sed "s/}\$/,\"load\":$load}/" >>"$OUT/$name.jsonl"
  }
  # One start of each first, not counted: the server and the page cache warm up.
  wine_measure win32-warmup "$WIN_BUILD/tarvelon.exe"
  wine_measure win32-warmup "$WIN_BUILD/bench/baseline_win32.exe"
  for run in $(seq "$RUNS"); do
    if [ $((run % 2)) -eq 1 ]; then
      wine_measure win32-ours "$WIN_BUILD/tarvelon.exe" "${steps[@]}"
      wine_measure win32-baseline "$WIN_BUILD/bench/baseline_win32.exe" "${steps[@]}"
    else
      wine_measure win32-baseline "$WIN_BUILD/bench/baseline_win32.exe" "${steps[@]}"
      wine_measure win32-ours "$WIN_BUILD/tarvelon.exe" "${steps[@]}"
    fi
  done
  for run in $(seq "$STARTS"); do
    if [ $((run % 2)) -eq 1 ]; then
      wine_measure win32-start-ours "$WIN_BUILD/tarvelon.exe"
      wine_measure win32-start-baseline "$WIN_BUILD/bench/baseline_win32.exe"
    else
      wine_measure win32-start-baseline "$WIN_BUILD/bench/baseline_win32.exe"
      wine_measure win32-start-ours "$WIN_BUILD/tarvelon.exe"
    fi
  done
  # The long names under Wine, at each size; Wine's clipboard takes the X
  # clipboard's text when the field asks for it.
  name_steps "$OUT/win32-layout.txt"
  for size in $NAME_SIZES; do
    for run in $(seq "$NAME_RUNS"); do
      for name in ours baseline; do
        [ $((run % 2)) -eq 0 ] && name=$([ "$name" = ours ] && echo baseline || echo ours)
        program="$WIN_BUILD/tarvelon.exe"
        [ "$name" = baseline ] && program="$WIN_BUILD/bench/baseline_win32.exe"
        program="scripts/wine-run.sh $prefix $program"
        name_measure "name-win32-$name" "$size" "$program" --any-window --client "$client" \
          --idle-probe ||
          echo "name run of $name at $size bytes failed" >>"$OUT/win32-name-failed"
      done
    done
    echo "Windows name runs of $size bytes done"
  done
  # Cold: no wineserver runs for the prefix when the program starts, so its
  # start brings up the server and Wine's own processes (services, the
  # desktop) first. The server of each run is ended before the next.
  WINEPREFIX="$prefix" wineserver -k || true
  WINEPREFIX="$prefix" wineserver -w
  for run in $(seq "$RUNS"); do
    for name in ours baseline; do
      [ $((run % 2)) -eq 0 ] && name=$([ "$name" = ours ] && echo baseline || echo ours)
      program="$WIN_BUILD/tarvelon.exe"
      [ "$name" = baseline ] && program="$WIN_BUILD/bench/baseline_win32.exe"
      wine_measure "win32-cold-$name" "$program"
      WINEPREFIX="$prefix" wineserver -k || true
      WINEPREFIX="$prefix" wineserver -w
    done
  done
  stat -c %s "$WIN_BUILD/tarvelon.exe" >"$OUT/win32-size"
  echo "Windows runs done"
fi

{
  echo "{"
  echo "\"date\": \"$(date -u '+%Y-%m-%d %H:%M UTC')\","
  if [ -n "${BENCH_COMMIT:-}" ]; then
    echo "\"commit\": \"$BENCH_COMMIT\","
  else
    echo "\"commit\": \"$(git rev-parse --short HEAD)$(git diff --quiet HEAD -- ui forms app resources || echo ' with uncommitted changes')\","
  fi
  echo "\"cpu\": \"$(lscpu | sed -n 's/^Model name: *//p' | head -1)\","
  echo "\"cpus\": $(nproc),"
  echo "\"memory\": \"$(free -g | awk '/^Mem:/ {print $2}') GiB\","
  echo "\"kernel\": \"$(uname -r)\","
  echo "\"qt\": \"$(dpkg-query -W -f='${Version}' libqt6widgets6 2>/dev/null)\","
  echo "\"xvfb\": \"$(dpkg-query -W -f='${Version}' xvfb)\","
  echo "\"load_end\": \"$(cut -d' ' -f1-3 /proc/loadavg)\","
  echo "\"runs\": $RUNS, \"starts\": $STARTS, \"rounds\": $ROUNDS, \"repetitions\": $REPETITIONS"
  echo "}"
} >"$OUT/machine.json"

/usr/bin/python3 bench/report.py "$OUT" bench/RESULTS.md bench/name-length.png
echo "wrote bench/RESULTS.md and bench/name-length.png"
