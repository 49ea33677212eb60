#!/usr/bin/env bash
# Builds the program a second time in another folder and makes each package
# from both builds: each must come out byte for byte the same, and so must
# the files named after the generators (the programs inside them).
#   reproducible.sh CPACK BUILD_DIR "GENERATOR..." "FILE..." -- CMAKE_ARGS...
# The second build lies in BUILD_DIR/twin and is kept, so that a later run
# only builds what changed; its packages are made now, later than the first
# build's program, and every package is made anew in a fresh folder.
set -euo pipefail
cpack=$1 build=$2 generators=$3 files=$4
shift 5
source=$(cd "$(dirname "$0")/../.." && pwd)
twin="$build/twin"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

cmake -S "$source" -B "$twin" -G Ninja -DTARVELON_TESTS=OFF "$@" >/dev/null
cmake --build "$twin" >/dev/null
status=0
for file in $files; do
  if cmp "$build/$file" "$twin/$file"; then echo "same: $file"; else status=1; fi
done
for generator in $generators; do
  for tree in first:"$build" second:"$twin"; do
    "$cpack" -G "$generator" --config "${tree#*:}/CPackConfig.cmake" -B "$tmp/${tree%%:*}" \
      >/dev/null
  done
  for package in "$tmp"/first/*.*; do
    name=${package##*/}
    if cmp "$package" "$tmp/second/$name"; then echo "same: $name"; else status=1; fi
  done
  rm -rf "$tmp/first" "$tmp/second"
done
exit $status
