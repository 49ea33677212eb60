#!/bin/sh
# Runs BrokenDefinition.cpp's program: it must show the loader's error in a
# box captioned with the title and end with status 1, not a signal.
#   broken_definition.sh PROGRAM
set -u
out=$("$1")
status=$?
expected="Тарвелон|TFORM1:2:3: unknown property 'Colour' for TForm1 'Form1'"
if [ "$status" -ne 1 ] || [ "$out" != "$expected" ]; then
  echo "FAIL: exit $status, the box said: $out"
  exit 1
fi
echo "ok: exit 1 after the box: $out"
