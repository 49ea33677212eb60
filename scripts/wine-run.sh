#!/usr/bin/env bash
# Runs a Windows program of the cross build under Wine in a private prefix:
#   scripts/wine-run.sh [--unmanaged] PREFIX program.exe [arguments...]
# The prefix is made on first use, as Wine makes any new prefix, so that on a
# desktop the program's windows are the window manager's: framed, with their
# taskbar button, closed by Alt+F4. --unmanaged, for the tests' bare X servers
# that have no window manager, makes the prefix with Wine drawing the frames
# itself (a manager that is not there would otherwise be waited for two
# seconds a window); it takes effect when the prefix is made, so tests and
# desktop runs use prefixes of their own. The Russian locale gives Wine the
# ANSI code page 1251 that the program's Russian texts are meant for.
set -euo pipefail
unmanaged=0
if [ "${1:-}" = "--unmanaged" ]; then unmanaged=1; shift; fi
# Wine takes only an absolute prefix; a relative one is taken from here.
export WINEPREFIX="$(realpath -m -- "$1")"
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
      if [ "$unmanaged" -eq 1 ]; then
        wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f \
          >/dev/null 2>&1
      fi
      wineserver -w
    fi
  ) 9>"$WINEPREFIX.lock"
fi
exec wine "$@"
