#!/usr/bin/env bash
# Runs a command of this repository on a freshly installed Debian, as a new
# user's machine would be: a minimal root made with debootstrap, into which a
# clean clone of HEAD (and shared/ beside it, where there is one) is copied.
#
#   scripts/fresh-check.sh RELEASE [--keep] [COMMAND...]
#
# RELEASE is bookworm (Debian 12), trixie (Debian 13) or forky (Debian
# testing, the next stable; debootstrap makes it with its sid script, and its
# apt is told not to check the Release file's Valid-Until date, since the
# snapshot served may be older than a week). COMMAND defaults to
# `bash .ci/run` and runs as root in the clone, with CI=true and no standard
# input. The bare root is made once and kept as ROOT/RELEASE.base; every run
# starts from a new copy of it, unless --keep reuses the last run's root with
# what that run installed. ROOT is $FRESH_ROOT or /var/tmp/tarvelon-fresh.
# Packages come from the mirror this machine's apt uses ($FRESH_MIRROR
# overrides it). Needs root and debootstrap; downloads a whole system, so it is
# not part of the test suite.
set -euo pipefail
release="${1:?usage: fresh-check.sh bookworm|trixie|forky [--keep] [command...]}"
shift
case "$release" in
  bookworm | trixie) script=() ;;
  forky) script=(/usr/share/debootstrap/scripts/sid) ;;
  *) echo "fresh-check.sh: unknown release $release (bookworm, trixie or forky)" >&2; exit 2 ;;
esac
keep=0
if [ "${1:-}" = "--keep" ]; then keep=1; shift; fi
[ "$#" -gt 0 ] || set -- bash .ci/run
[ "$(id -u)" -eq 0 ] || { echo "fresh-check.sh: must run as root (chroot)" >&2; exit 1; }
command -v debootstrap >/dev/null || { echo "fresh-check.sh: needs debootstrap (apt-get install debootstrap)" >&2; exit 1; }

repo="$(cd "$(dirname "$0")/.." && pwd)"
root_dir="${FRESH_ROOT:-/var/tmp/tarvelon-fresh}"
base="$root_dir/$release.base"
target="$root_dir/$release"
mkdir -p "$root_dir"

# The first deb URI of this machine's apt sources, in either file format.
host_mirror() {
  { grep -hs '^URIs:' /etc/apt/sources.list.d/*.sources || true
    grep -hs '^deb ' /etc/apt/sources.list /etc/apt/sources.list.d/*.list || true
  } | awk '$1 == "URIs:" || $1 == "deb" { for (i = 2; i <= NF; i++) if ($i ~ /:\/\//) { print $i; break } }' | grep -v -- '-security' | head -n 1
}
mirror="${FRESH_MIRROR:-$(host_mirror)}"
[ -n "$mirror" ] || { echo "fresh-check.sh: no apt mirror found; set FRESH_MIRROR" >&2; exit 1; }

if [ ! -d "$base" ]; then
  echo "== making a minimal $release root in $base"
  rm -rf --one-file-system "$base.tmp"
  debootstrap --variant=minbase "$release" "$base.tmp" "$mirror" "${script[@]}"
  # A fresh installation reads the release, its updates and its security fixes.
  security="${mirror%/debian}/debian-security"
  cat >"$base.tmp/etc/apt/sources.list" <<EOF
deb $mirror $release main
deb $mirror $release-updates main
deb $security $release-security main
EOF
  if [ "$release" = forky ]; then
    echo 'Acquire::Check-Valid-Until "false";' >"$base.tmp/etc/apt/apt.conf.d/99tarvelon-valid-until"
  fi
  mv "$base.tmp" "$base"
fi

cleanup() {
  for m in dev/pts dev sys proc; do
    mountpoint -q "$target/$m" && umount -l "$target/$m"
  done
  return 0
}
trap cleanup EXIT
if [ "$keep" -eq 0 ] || [ ! -d "$target" ]; then
  cleanup
  # Never delete through a mount into the machine's own /dev or /sys.
  if grep -q " $target/" /proc/mounts; then
    echo "fresh-check.sh: something is still mounted under $target; is another run going on?" >&2
    exit 1
  fi
  rm -rf --one-file-system "$target"
  cp -a "$base" "$target"
fi
cp /etc/resolv.conf "$target/etc/resolv.conf"
mount -t proc proc "$target/proc"
mount --rbind /sys "$target/sys"
mount --bind /dev "$target/dev"
mount --bind /dev/pts "$target/dev/pts"

# A clean clone of what is committed, as CI takes it.
rm -rf "$target/root/work"
mkdir -p "$target/root/work"
git clone -q --no-local "$repo" "$target/root/work/main"
if [ -d "$repo/../shared" ]; then cp -r "$repo/../shared" "$target/root/work/shared"; fi

echo "== $release: $* (in a clean clone of $(git -C "$repo" rev-parse --short HEAD))"
start=$SECONDS
status=0
chroot "$target" /usr/bin/env -i HOME=/root TERM=dumb CI=true LANG=C.UTF-8 \
  PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
  bash -c 'cd /root/work/main && exec "$@"' fresh-check "$@" </dev/null || status=$?
echo "== $release: exit $status after $((SECONDS - start)) s"
exit "$status"
