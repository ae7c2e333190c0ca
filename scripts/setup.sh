#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need; installs nothing when all are present.
set -euo pipefail
pkgs=(cmake g++ make pkg-config qt6-base-dev qt6-base-dev-tools qt6-svg-dev libqt6svg6 libsdl2-dev
      fonts-liberation libgtest-dev googletest libbenchmark-dev
      libxcb1-dev qt6-translations-l10n
      xvfb xdotool x11-utils imagemagick openbox tesseract-ocr tesseract-ocr-rus python3 libx11-6
      clang-14 libfuzzer-14-dev libclang-rt-14-dev
      appstream desktop-file-utils dpkg-dev)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO=sudo
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
