#!/bin/sh
# Runs a real-window test on a session bus and a runtime folder of its own, so
# that the accessibility buses of tests running side by side never meet, and
# away from any display the caller has.
set -e
runtime=$(mktemp -d "${TMPDIR:-/tmp}/tarvelon-window-XXXXXX")
trap 'rm -rf "$runtime"' EXIT
unset DISPLAY AT_SPI_BUS_ADDRESS DBUS_SESSION_BUS_ADDRESS
export XDG_RUNTIME_DIR="$runtime"
dbus-run-session -- "$@"
