#!/usr/bin/env bash
# Runs a Windows program of the cross build under Wine in a private prefix:
#   scripts/wine-run.sh PREFIX program.exe [arguments...]
# The prefix is made on first use. The Russian locale gives Wine the ANSI code
# page 1251 that the program's Russian texts are meant for.
set -euo pipefail
export WINEPREFIX="$1"
shift
export WINEARCH=win32
export WINEDEBUG="${WINEDEBUG:--all}"
export LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  mkdir -p "$WINEPREFIX"
  (
    flock 9
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
      # No Mono or Gecko: nothing here needs them, and their installers would ask.
      WINEDLLOVERRIDES="mscoree,mshtml=" wineboot -i >/dev/null 2>&1
      # The test display has no X window manager: Wine is told to manage its
      # windows itself, drawing their frames and not waiting for a manager to
      # take them down (which costs two seconds a window otherwise).
      wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f \
        >/dev/null 2>&1
      wineserver -w
    fi
  ) 9>"$WINEPREFIX.lock"
fi
exec wine "$@"
