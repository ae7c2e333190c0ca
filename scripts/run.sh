#!/usr/bin/env bash
# Sets up, builds and starts the game (without the tests, which a plain build does not need).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)" --target timbrelka
exec ./build/app/timbrelka
