#!/usr/bin/env bash
# Fails when a C or C++ source of the project is not as clang-format lays it
# out with the repository's .clang-format. The sources are kept in the forms
# that the clang-format of Debian 12 and of Debian 13 agree on.
set -euo pipefail
cd "$(dirname "$0")/.."
sources() {
  if command -v git >/dev/null && git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -z '*.c' '*.cpp' '*.h'
  else  # an unpacked copy without git
    find app bench forms resources tests ui \( -name '*.c' -o -name '*.cpp' -o -name '*.h' \) \
      -print0
  fi
}
sources | xargs -0 clang-format --dry-run -Werror
echo "clang-format: $(sources | tr -cd '\0' | wc -c) sources formatted as .clang-format says"
