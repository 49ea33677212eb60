#!/usr/bin/env bash
# Installs the named Debian packages that are not installed yet, with sudo
# only when not root; the package lists are refreshed first whenever one is
# missing (so a newly added architecture's lists are read too).
#
# A name may give alternatives, "first|second": the first this release can
# install is taken (one already installed counts). Releases differ in what
# they carry, and the lists in setup.sh serve them all.
#
#   apt-install.sh --has NAME   succeeds when this release can install NAME
set -euo pipefail
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

installed() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"
}
# What apt would install for this name; empty where the release has no such
# package (or only a name other packages refer to).
candidate() {
  apt-cache policy "$1" 2>/dev/null | awk '$1 == "Candidate:" && $2 != "(none)" { print $2 }'
}

if [ "${1:-}" = "--has" ]; then
  # A new root has no lists until they are first read.
  if ! compgen -G "/var/lib/apt/lists/*_Packages*" >/dev/null; then $SUDO apt-get update -qq; fi
  [ -n "$(candidate "${2:?usage: apt-install.sh --has NAME}")" ]
  exit
fi

missing=()
for entry in "$@"; do
  IFS='|' read -r -a choices <<<"$entry"
  found=0
  for p in "${choices[@]}"; do
    if installed "$p"; then found=1; break; fi
  done
  [ "$found" -eq 1 ] || missing+=("$entry")
done
[ "${#missing[@]}" -gt 0 ] || exit 0
$SUDO apt-get update -qq

chosen=()
for entry in "${missing[@]}"; do
  IFS='|' read -r -a choices <<<"$entry"
  pick=""
  for p in "${choices[@]}"; do
    if [ -n "$(candidate "$p")" ]; then pick="$p"; break; fi
  done
  if [ -z "$pick" ]; then
    echo "apt-install.sh: this release has no package ${entry//|/ or }" >&2
    exit 100
  fi
  chosen+=("$pick")
done
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${chosen[@]}"
