#!/usr/bin/env bash
# Installs the Debian packages the project needs; installs nothing when all are present.
#   scripts/setup.sh            everything: building, playing, the tests, fuzzing and the package check
#   scripts/setup.sh --play     building and playing only (scripts/run.sh)
#   scripts/setup.sh --tests    building, playing and the everyday tests (scripts/test.sh)
#   scripts/setup.sh --deep     the same and the fuzzing toolchain (scripts/test.sh --deep)
#   scripts/setup.sh --package  building, and checking the Debian package (scripts/package-check.sh)
set -euo pipefail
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
fuzz=(clang-14 libfuzzer-14-dev libclang-rt-14-dev)
# the package and its check in a clean root
package=(dpkg-dev lintian debootstrap file xvfb xdotool x11-utils imagemagick openbox tesseract-ocr tesseract-ocr-rus
         appstream desktop-file-utils)

case "${1:-}" in
  "") pkgs=("${play[@]}" "${tests[@]}" "${fuzz[@]}" "${package[@]}" "${sound[@]}") ;;
  --play) pkgs=("${play[@]}") ;;
  --tests) pkgs=("${play[@]}" "${tests[@]}") ;;
  --deep) pkgs=("${play[@]}" "${tests[@]}" "${fuzz[@]}" "${sound[@]}") ;;
  --package) pkgs=("${play[@]}" "${package[@]}") ;;
  *) echo "usage: scripts/setup.sh [--play | --tests | --deep | --package]" >&2; exit 2 ;;
esac

missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  mapfile -t missing < <(printf '%s\n' "${missing[@]}" | sort -u)
  echo "Installing: ${missing[*]}"
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO=sudo
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
