#!/bin/sh
# Started where there is no display, the program says so in one line on
# standard error and ends with status 1: once with DISPLAY unset, once with a
# display that no server answers.
#   no_display.sh PROGRAM
set -u
program="$1"
fail=0
check() { # name expected-text, then the environment changes to run with
  name="$1" expected="$2"
  shift 2
  err=$(env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY "$@" "$program" 2>&1 >/dev/null)
  status=$?
  lines=$(printf '%s\n' "$err" | wc -l)
  if [ "$status" -ne 1 ] || [ "$lines" -ne 1 ] ||
     [ "$err" != "tarvelon: нужен графический рабочий стол: $expected" ]; then
    echo "FAIL $name: exit $status, $lines line(s) on stderr:"
    printf '%s\n' "$err"
    fail=1
  else
    echo "ok   $name: $err"
  fi
}
check "DISPLAY unset" "переменная DISPLAY не задана" -u DISPLAY
# Display numbers far above any a test server takes; the socket does not exist.
check "no server" 'не удалось открыть дисплей X ":987"' DISPLAY=:987
exit $fail
