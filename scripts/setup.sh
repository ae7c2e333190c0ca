#!/usr/bin/env bash
# Installs the Debian packages the project needs; installs nothing when all are present.
#   scripts/setup.sh            everything: building, playing, the tests, fuzzing and the package check
#   scripts/setup.sh --play     building and playing only (scripts/run.sh)
#   scripts/setup.sh --tests    building, playing and the everyday tests (scripts/test.sh)
#   scripts/setup.sh --deep     the same and the fuzzing toolchain (scripts/test.sh --deep)
#   scripts/setup.sh --package  building, and checking the Debian package (scripts/package-check.sh)
#   scripts/setup.sh --roots    making Debian roots and the source tree in them (scripts/in-debian-root.sh)
# Knows Debian 12 (bookworm) and Debian 13 (trixie); a later release is taken as trixie. apt waits
# up to APT_LOCK_WAIT seconds (default 600) for another apt or unattended-upgrades to let go of
# the package lock instead of failing at once.
set -euo pipefail
release=$(. /etc/os-release 2>/dev/null && echo "${VERSION_CODENAME:-}")
case "$release" in
  bookworm) t64="" clang=14 ;;
  *) t64=t64 clang=19 ;;
esac
# trixie renamed the libraries whose ABI carries time_t: such a runtime library is listed as
# e.g. libasound2$t64 (none of those below is one; the -dev packages kept their names)
# the build and the running game: compiler, Qt, SDL, the fixed font, Qt's Russian texts
play=(cmake g++ make pkg-config qt6-base-dev qt6-base-dev-tools qt6-svg-dev libqt6svg6 libsdl2-dev
      libxcb1-dev fonts-liberation qt6-translations-l10n)
# the tests: GoogleTest, benchmarks, X servers, window managers and drivers, OCR, desktop-file checks
tests=(libgtest-dev googletest libbenchmark-dev
       xvfb xdotool x11-utils imagemagick openbox tesseract-ocr tesseract-ocr-rus python3 libx11-6
       xfwm4 mutter weston xwayland qt6-wayland dbus-bin util-linux
       appstream desktop-file-utils)
# the manual pages' check: groff and preconv, as man uses them
tests+=(groff-base)
# the desktop's double-click settings published over XSETTINGS (real-X checks)
tests+=(xsettingsd)
# the sound check on real servers (tests/sound): PulseAudio, PipeWire with its PulseAudio service, the recorder
sound=(pulseaudio pipewire pipewire-pulse wireplumber pulseaudio-utils dbus-daemon python3-numpy)
# the tests of scaled screens and of window managers that ignore size hints
tests+=(x11-xserver-utils wmctrl fluxbox icewm tint2 kwin-x11 kwin-wayland)
# the fuzz targets: clang with libFuzzer
fuzz=(clang-$clang libfuzzer-$clang-dev libclang-rt-$clang-dev)
# Debian roots of either release with a copy of this tree in them
roots=(debootstrap git)
# the package and its check in a clean root
package=(dpkg-dev lintian debootstrap git file xvfb xdotool x11-utils imagemagick openbox tesseract-ocr tesseract-ocr-rus python3
         appstream desktop-file-utils)

case "${1:-}" in
  "") pkgs=("${play[@]}" "${tests[@]}" "${fuzz[@]}" "${roots[@]}" "${package[@]}" "${sound[@]}") ;;
  --play) pkgs=("${play[@]}") ;;
  --tests) pkgs=("${play[@]}" "${tests[@]}") ;;
  --deep) pkgs=("${play[@]}" "${tests[@]}" "${fuzz[@]}" "${sound[@]}") ;;
  --package) pkgs=("${play[@]}" "${package[@]}") ;;
  --roots) pkgs=("${roots[@]}") ;;
  *) echo "usage: scripts/setup.sh [--play | --tests | --deep | --package | --roots]" >&2; exit 2 ;;
esac

missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  mapfile -t missing < <(printf '%s\n' "${missing[@]}" | sort -u)
  echo "Installing: ${missing[*]}"
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO=sudo
  wait=${APT_LOCK_WAIT:-600}
  echo "(waiting up to $wait s for another package manager, e.g. unattended upgrades, to let go of its lock)"
  # apt waits for dpkg's lock when told; for the package lists' lock, apt-get update is tried again
  waited=0
  until out=$($SUDO env LC_ALL=C apt-get update 2>&1); do
    printf '%s\n' "$out"
    grep -q 'Could not get lock' <<<"$out" && [ $waited -lt "$wait" ] || exit 1
    echo "(the package lists are locked; trying again in 5 s)"
    sleep 5; waited=$((waited + 5))
  done
  printf '%s\n' "$out"
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get -o DPkg::Lock::Timeout="$wait" install -y --no-install-recommends "${missing[@]}"
fi
