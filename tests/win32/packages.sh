#!/usr/bin/env bash
# The Windows packages used as a user uses them, under Wine in the build's
# prefix: the zip unpacked and its program started from it; the installer
# run silently, its program started where it put it, then uninstalled,
# leaving the user's profile and registry as they were.
#   packages.sh zip|installer CPACK BUILD_DIR VERSION SMOKE_EXE
# A start is the smoke test's first case: the window up with its title and
# size, then closed with exit code 0.
set -euo pipefail
kind=$1 cpack=$2 build=$3 version=$4 smoke=$5
source=$(cd "$(dirname "$0")/../.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
wine_run() { "$source/scripts/wine-run.sh" --unmanaged "$build/wineprefix" "$@"; }
start() { (cd "$tmp" && TARVELON_EXE="$1" wine_run "$smoke" --gtest_filter='TarvelonExe.*'); }
# A folder of the Windows user, as a Linux path.
user_folder() {
  local windows
  windows=$(wine_run cmd /c echo "%$1%" | tr -d '\r\n')
  wine_run winepath -u "$windows" | tr -d '\r\n'
}
name=Tarvelon-$version-win32

case $kind in
zip)
  "$cpack" -G ZIP --config "$build/CPackConfig.cmake" -B "$tmp/out" >/dev/null
  zip=$tmp/out/$name.zip
  [ -f "$zip" ] || fail "no $name.zip: $(ls "$tmp/out")"
  listing=$(unzip -Z1 "$zip" | sort)
  expected=$(printf "$name/%s\n" LICENSE.txt README-ru.txt tarvelon.exe)
  [ "$listing" = "$expected" ] || fail "the zip holds: $listing"
  unzip -q "$zip" -d "$tmp/unpacked"
  dir=$tmp/unpacked/$name
  cmp "$dir/LICENSE.txt" "$source/LICENSE" || fail "LICENSE.txt is not the licence"
  # Windows' Notepad of any age shows this as Russian text.
  [ "$(head -c 3 "$dir/README-ru.txt" | od -An -tx1 | tr -d ' ')" = efbbbf ] ||
    fail "the read-me has no UTF-8 byte order mark"
  head -n 1 "$dir/README-ru.txt" | grep -q $'^\xef\xbb\xbfТарвелон '"$version"$'\r$' ||
    fail "the read-me does not start with the name and version in CRLF lines"
  ! grep -qv $'\r$' "$dir/README-ru.txt" || fail "the read-me has a line without CRLF"
  # The version resource is the same version.
  for field in FileVersion ProductVersion; do
    value=$(strings -el "$dir/tarvelon.exe" | grep -A1 -x "$field" | tail -1)
    [ "$value" = "$version" ] || fail "$field is '$value'"
  done
  start "$dir/tarvelon.exe"
  ;;

installer)
  "$cpack" -G NSIS --config "$build/CPackConfig.cmake" -B "$tmp/out" >/dev/null
  setup=$tmp/out/$name-setup.exe
  [ -f "$setup" ] || fail "no $name-setup.exe: $(ls "$tmp/out")"
  # Its manifest asks for the rights the user has, not an administrator's.
  grep -aq 'level="asInvoker"' "$setup" || fail "the installer asks for elevation"
  profile=$(user_folder USERPROFILE)
  installed=$(user_folder LOCALAPPDATA)/Programs/Tarvelon
  shortcut="$(user_folder APPDATA)/Microsoft/Windows/Start Menu/Programs/Тарвелон.lnk"
  key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\org.tarvelon.Tarvelon'
  [ -d "$profile" ] || fail "no profile folder $profile"
  # What a failed run may have left is taken away first.
  rm -rf "$installed" "$shortcut"
  rmdir "${installed%/*}" 2>/dev/null || true
  wine_run reg delete "$key" /f >/dev/null 2>&1 || true
  # Everything in the profile but the temporary folder, which keeps the
  # uninstaller's copy until the system next starts.
  temp=$(user_folder TEMP)
  snapshot() { find "$profile" -path "${temp%/}" -prune -o -print | sort; }
  snapshot >"$tmp/before"

  wine_run "$setup" /S
  for file in tarvelon.exe LICENSE.txt README-ru.txt Uninstall.exe; do
    [ -f "$installed/$file" ] || fail "not installed: $file"
  done
  cmp "$installed/tarvelon.exe" "$build/tarvelon.exe" || fail "another tarvelon.exe installed"
  [ -f "$shortcut" ] || fail "no Start-menu entry"
  # The entry starts the installed program and shows its icon (the fields
  # of a shell link, in the order they are stored).
  python3 - "$shortcut" <<'PY' || fail "the Start-menu entry is not the program with its icon"
import struct, sys
data = open(sys.argv[1], 'rb').read()
flags, = struct.unpack_from('<I', data, 20)
at = 76
if flags & 0x1:  # a list of shell items
    at += 2 + struct.unpack_from('<H', data, at)[0]
texts = {}
if flags & 0x2:  # where the target lies, as a path on a local volume
    size, _, info_flags, _, base = struct.unpack_from('<5I', data, at)
    if info_flags & 0x1:
        texts['target'] = data[at + base:data.index(b'\0', at + base)].decode('cp1252')
    at += size
wide = flags & 0x80
for bit, name in [(0x4, 'name'), (0x8, 'relative path'), (0x10, 'working folder'),
                  (0x20, 'arguments'), (0x40, 'icon')]:
    if flags & bit:
        count, = struct.unpack_from('<H', data, at)
        size = count * (2 if wide else 1)
        text = data[at + 2:at + 2 + size].decode('utf-16-le' if wide else 'cp1252')
        texts[name] = text.rstrip('\0')
        at += 2 + size
print(texts)
assert texts['target'].lower().endswith('\\programs\\tarvelon\\tarvelon.exe'), texts
assert texts['icon'].lower().endswith('\\programs\\tarvelon\\tarvelon.exe'), texts
assert texts.get('arguments', '') == '', texts
PY
  wine_run reg query "$key" /v DisplayVersion | grep -q "$version" ||
    fail "the list of programs has no entry of version $version"
  ! wine_run reg query "${key/HKCU/HKLM}" >/dev/null 2>&1 || fail "an entry for all users"
  start "$installed/tarvelon.exe"

  # The uninstaller runs a copy of itself from the temporary folder and
  # returns at once: wait until that copy has taken everything away.
  wine_run "$installed/Uninstall.exe" /S
  gone() { [ ! -e "$installed" ] && ! wine_run reg query "$key" >/dev/null 2>&1; }
  deadline=$((SECONDS + 60))
  until gone; do
    [ $SECONDS -lt $deadline ] || fail "still installed a minute after uninstalling"
    sleep 0.2
  done
  snapshot >"$tmp/after"
  diff "$tmp/before" "$tmp/after" || fail "the uninstaller left the files above"
  ;;
*)
  fail "unknown package kind $kind"
  ;;
esac
echo "$kind: all checks passed"
