#!/usr/bin/env bash
# Sets up, builds and starts the game: installs only what building and playing need, and builds
# without the tests (scripts/test.sh installs and builds those).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh --play
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF
cmake --build build -j"${TIMBRELKA_JOBS:-$(nproc)}" --target timbrelka
exec ./build/app/timbrelka
