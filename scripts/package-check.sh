#!/usr/bin/env bash
# Builds the Debian package, installs it with apt into a clean Debian 12 root (made by debootstrap
# when ROOT does not exist yet) and starts the program there from its desktop entry's Exec line
# under Xvfb; a screenshot of the running game is written to SHOT.
# usage: sudo scripts/package-check.sh [ROOT] [DISPLAY_NUMBER] [SHOT]
# BUILD=<dir> packages an already configured build instead of the release preset's build-release/.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build-release}
ROOT=$(readlink -f "${1:-$BUILD/clean-root}")
DNUM=${2:-65}
SHOT=${3:-$BUILD/installed-package.png}
[ "$(id -u)" = 0 ] || { echo "package-check: needs root (debootstrap, chroot)"; exit 1; }

[ "$BUILD" = build-release ] && cmake --preset release >/dev/null
cmake --build "$BUILD" -j"$(nproc)"
(cd "$BUILD" && cpack -G DEB >/dev/null)
DEB=$(ls "$BUILD"/timbrelka_*_*.deb | head -n1)
echo "package-check: $DEB"

if [ ! -x "$ROOT/bin/sh" ]; then
  command -v debootstrap >/dev/null || apt-get install -y --no-install-recommends debootstrap
  debootstrap --variant=minbase bookworm "$ROOT" http://deb.debian.org/debian
fi
cleanup() {
  for pid in ${APP_PID:-} ${WM_PID:-} ${XVFB_PID:-}; do kill "$pid" 2>/dev/null || true; done
  mountpoint -q "$ROOT/tmp/.X11-unix" && umount "$ROOT/tmp/.X11-unix"
  mountpoint -q "$ROOT/proc" && umount "$ROOT/proc"
  true
}
trap cleanup EXIT
mountpoint -q "$ROOT/proc" || mount -t proc proc "$ROOT/proc"
cp /etc/resolv.conf "$ROOT/etc/resolv.conf"
cp "$DEB" "$ROOT/tmp/"
chroot "$ROOT" apt-get update -q
chroot "$ROOT" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --reinstall "/tmp/$(basename "$DEB")"

# the desktop files the package puts in place
for f in usr/bin/timbrelka usr/share/applications/org.timbrelka.Timbrelka.desktop \
         usr/share/metainfo/org.timbrelka.Timbrelka.metainfo.xml \
         usr/share/icons/hicolor/scalable/apps/org.timbrelka.Timbrelka.svg; do
  [ -e "$ROOT/$f" ] || { echo "package-check: FAILED: /$f is not installed"; exit 1; }
done
for size in 32 48 64 128 256; do
  f=usr/share/icons/hicolor/${size}x$size/apps/org.timbrelka.Timbrelka.png
  [ "$(file -b "$ROOT/$f" 2>/dev/null | grep -o "$size x $size")" = "$size x $size" ] \
    || { echo "package-check: FAILED: /$f is not a ${size}x$size picture"; exit 1; }
done

Xvfb ":$DNUM" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 & XVFB_PID=$!
export DISPLAY=":$DNUM"
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
command -v openbox >/dev/null && { openbox >/dev/null 2>&1 & WM_PID=$!; sleep 0.5; }
mkdir -p "$ROOT/tmp/.X11-unix"
mount --bind /tmp/.X11-unix "$ROOT/tmp/.X11-unix"

ENTRY=/usr/share/applications/org.timbrelka.Timbrelka.desktop
EXEC=$(chroot "$ROOT" sed -n 's/^Exec=//p' "$ENTRY")
echo "package-check: starting \"$EXEC\" from $ENTRY"
chroot "$ROOT" env -i PATH=/usr/bin:/bin HOME=/root LANG=C.UTF-8 DISPLAY=":$DNUM" SDL_AUDIODRIVER=dummy \
  sh -c "exec $EXEC" & APP_PID=$!
MAIN=""
for _ in $(seq 150); do
  MAIN=$(xdotool search --onlyvisible --name '^Тимбрелка$' 2>/dev/null | head -n1) || true
  [ -n "$MAIN" ] && break; sleep 0.1
done
[ -n "$MAIN" ] || { echo "package-check: FAILED: no main window"; exit 1; }
sleep 8   # the splash closes by itself
xdotool windowfocus "$MAIN"; xdotool key Return; sleep 1
eval "$(xwininfo -id "$MAIN" | sed -n 's/.*Absolute upper-left X: *\([0-9-]*\)/AX=\1/p; s/.*Absolute upper-left Y: *\([0-9-]*\)/AY=\1/p')"
xdotool mousemove $((AX + 298)) $((AY + 253)) click --repeat 2 --delay 80 1; sleep 2.5
mkdir -p "$(dirname "$SHOT")"
import -window root "$SHOT"
xdotool windowfocus "$MAIN"; xdotool key --clearmodifiers alt+F4
for _ in $(seq 100); do kill -0 "$APP_PID" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$APP_PID" 2>/dev/null; then echo "package-check: FAILED: the program did not end"; exit 1; fi
rc=0; wait "$APP_PID" || rc=$?; APP_PID=""
[ $rc = 0 ] || { echo "package-check: FAILED: exit code $rc"; exit 1; }
echo "package-check: passed: installed into $ROOT, started from the desktop entry, ended cleanly; screenshot $SHOT"
