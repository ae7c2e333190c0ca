#!/usr/bin/env bash
# Runs a command inside a minimal Debian root of the given release, in a copy of this source tree.
# usage: sudo scripts/in-debian-root.sh [--clone | --copy] RELEASE COMMAND [ARG...]
#   RELEASE   bookworm (Debian 12) or trixie (Debian 13)
#   --clone   (the default) the tree inside is a fresh `git clone` of HEAD: what CI tests
#   --copy    the tree inside is a copy of the working tree's files as git sees them (tracked and
#             untracked, not ignored), so uncommitted changes are tested too
# COMMAND runs as root in /src/timbrelka inside the root with a clean environment: PATH, HOME,
# LANG=C.UTF-8, TERM and the variables named in PASS_ENV (by default the test displays and jobs).
# The root is DEBIAN_ROOT (default build-roots/RELEASE in this tree), made the first time by
# `debootstrap --variant=minbase` and kept, so that packages installed into it stay; FRESH=1
# makes it again. /proc, /sys, /dev, /dev/pts and /dev/shm are mounted inside for the command's
# time only and unmounted on any exit. Needs root and Debian's mirror (MIRROR).
set -euo pipefail
cd "$(dirname "$0")/.."
SRC=$PWD
mode=clone
case "${1:-}" in
  --clone) shift ;;
  --copy) mode=copy; shift ;;
esac
[ $# -ge 2 ] || { echo "usage: sudo scripts/in-debian-root.sh [--clone | --copy] bookworm|trixie COMMAND [ARG...]" >&2; exit 2; }
RELEASE=$1; shift
case "$RELEASE" in
  bookworm|trixie) ;;
  *) echo "in-debian-root: unknown release '$RELEASE' (bookworm or trixie)" >&2; exit 2 ;;
esac
[ "$(id -u)" = 0 ] || { echo "in-debian-root: needs root (debootstrap, mount, chroot)" >&2; exit 1; }
ROOT=$(readlink -m "${DEBIAN_ROOT:-build-roots/$RELEASE}")
# a root is unmounted under and made afresh by removing it: never / or a folder holding this tree
refuse() { echo "in-debian-root: refusing $ROOT as the root: $*" >&2; exit 2; }
[ "$ROOT" != / ] || refuse "it is the machine's own"
case "$SRC/" in
  "$ROOT"/*) refuse "it holds this tree" ;;
esac
# only a root made here (it has .release) or an empty or new folder is mounted under and replaced
if [ -d "$ROOT" ] && [ ! -e "$ROOT/.release" ] && [ -n "$(ls -A "$ROOT")" ]; then
  refuse "it is a folder that was not made by this script"
fi
MIRROR=${MIRROR:-http://deb.debian.org/debian}
PASS_ENV=${PASS_ENV:-TIMBRELKA_JOBS REALX_DISPLAYS E2E_DISPLAYS DESKTOP_DISPLAYS X_MONKEY_DISPLAYS}
say() { echo "in-debian-root: $*"; }

# the mounts, innermost last; unmounted in reverse order
MOUNTS=(proc sys dev dev/pts dev/shm)
mounted_under_root() { grep -q " $ROOT/" /proc/mounts; }
unmount_all() {
  local i m
  for ((i = ${#MOUNTS[@]} - 1; i >= 0; i--)); do
    m=$ROOT/${MOUNTS[i]}
    mountpoint -q "$m" && umount "$m"
  done
  true
}
trap unmount_all EXIT
trap 'exit 130' INT TERM

unmount_all
if mounted_under_root; then
  say "something is still mounted under $ROOT; not touching it:"; grep " $ROOT/" /proc/mounts; exit 1
fi
if [ "${FRESH:-}" = 1 ] || [ ! -x "$ROOT/bin/bash" ] || [ "$(cat "$ROOT/.release" 2>/dev/null)" != "$RELEASE" ]; then
  say "making a minimal $RELEASE root in $ROOT (debootstrap)"
  rm -rf --one-file-system "$ROOT"
  mkdir -p "$(dirname "$ROOT")"
  debootstrap --variant=minbase "$RELEASE" "$ROOT" "$MIRROR" >"$ROOT.debootstrap.log" 2>&1 \
    || { tail -n 20 "$ROOT.debootstrap.log"; say "debootstrap failed (log $ROOT.debootstrap.log)"; exit 1; }
  echo "$RELEASE" >"$ROOT/.release"
fi
cp /etc/resolv.conf "$ROOT/etc/resolv.conf"

# the source tree inside
rm -rf --one-file-system "$ROOT/src/timbrelka"
mkdir -p "$ROOT/src"
if [ $mode = clone ]; then
  git clone -q --no-hardlinks "$SRC" "$ROOT/src/timbrelka"
  say "a fresh clone of $(git -C "$SRC" rev-parse --short HEAD) in $ROOT/src/timbrelka"
else
  mkdir "$ROOT/src/timbrelka"
  git -C "$SRC" ls-files -z --cached --others --exclude-standard \
    | (cd "$SRC" && xargs -0 -r sh -c 'for f; do [ -e "$f" ] || [ -L "$f" ] && printf "%s\0" "$f"; done' sh) \
    | tar -C "$SRC" --null -T - -cf - | tar -C "$ROOT/src/timbrelka" -xf -
  say "a copy of the working tree in $ROOT/src/timbrelka"
fi

mount -t proc proc "$ROOT/proc"
mount --bind /sys "$ROOT/sys"
mount --bind /dev "$ROOT/dev"
mount --bind /dev/pts "$ROOT/dev/pts"
mount -t tmpfs -o mode=1777,nosuid,nodev shm "$ROOT/dev/shm"

envs=(PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8
      TERM="${TERM:-dumb}")
for v in $PASS_ENV; do
  [ -n "${!v+x}" ] && envs+=("$v=${!v}")
done
say "running in the $RELEASE root: $*"
rc=0
chroot "$ROOT" /usr/bin/env -i "${envs[@]}" /bin/bash -c 'cd /src/timbrelka && exec "$@"' bash "$@" || rc=$?
say "the command ended with status $rc"
exit $rc
