#!/usr/bin/env bash
# The display going away under the running program (xkill on its window, then
# the X server itself ending) ends it with status 1 and one line on standard
# error: no signal, no core. Run by tests/own_server.sh, which gives the
# server's process in XSERVER_PID.
#   display_gone.sh PROGRAM
set -uo pipefail
program="$1"
runtime="$(mktemp -d)"
trap 'rm -rf "$runtime"' EXIT
fail=0
pid=""

start() {
  XDG_RUNTIME_DIR="$runtime" "$program" 2>"$runtime/err" &
  pid=$!
  win=""
  for _ in $(seq 200); do
    win=$(xdotool search --name '^Тарвелон$' 2>/dev/null | head -n1 || true)
    [ -n "$win" ] && return 0
    sleep 0.05
  done
  echo "FAIL: no window titled Тарвелон"
  kill "$pid"
  exit 1
}

check() { # name: waits for the program and judges how it ended
  local status=124
  for _ in $(seq 200); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
  done
  if kill -0 "$pid" 2>/dev/null; then
    kill -KILL "$pid"
    wait "$pid"
  else
    wait "$pid"
    status=$?
  fi
  local lines
  lines=$(wc -l <"$runtime/err")
  if [ "$status" -ne 1 ] || [ "$lines" -ne 1 ] ||
     [ "$(cat "$runtime/err")" != "tarvelon: потеряна связь с графическим рабочим столом" ]; then
    echo "FAIL $1: exit $status (124: still running after 10 s), $lines line(s) on stderr:"
    head -c 4000 "$runtime/err"
    fail=1
  else
    echo "ok   $1: exit 1, $(cat "$runtime/err")"
  fi
}

start
xkill -id "$win" >/dev/null
check "xkill on the window"
start
kill "$XSERVER_PID"
check "the X server ending"
exit $fail
