#!/usr/bin/env bash
# Sets up, builds and runs every test: once in the normal build (warnings are errors), once under
# ASan + UBSan; then the real-X monkey against the sanitizer build and the fuzz smoke runs.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON -DTIMBRELKA_WERROR=ON
cmake --build build -j"$jobs"
# includes the short offscreen monkey and soak runs
ctest --test-dir build --output-on-failure -j"$jobs"
# the real program under its own X server, driven as a person would: without and with a window manager
E2E_WM=none bash tests/e2e/run_e2e.sh build/app/timbrelka build/e2e-shots
E2E_WM=openbox bash tests/e2e/run_e2e.sh build/app/timbrelka build/e2e-shots-openbox
# held clicks on the moving brush, window titles, odd screens, dialogs under openbox, signals, no display
bash tests/realx/run_realx.sh build/app/timbrelka build/tests/realx/realx_window_probe build/realx-shots
bash tests/desktops/run_desktops.sh build/app/timbrelka build/tests/desktops/desktop_probe  # dialogs under openbox, xfwm4, mutter, weston, bare X

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DTIMBRELKA_SANITIZE=ON -DBUILD_TESTING=ON -DTIMBRELKA_WERROR=ON
cmake --build build-asan -j"$jobs"
# leaks inside system libraries (listed and explained in the file) are not ours to fix
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  LSAN_OPTIONS=suppressions=$PWD/tests/sanitizers/lsan.supp
ctest --test-dir build-asan --output-on-failure -j"$jobs"
# the sanitizer build of the real program, end to end: any finding ends it with a non-zero status
E2E_WM=none bash tests/e2e/run_e2e.sh build-asan/app/timbrelka build-asan/e2e-shots
# seeded random input through a real X server (display :60) to the sanitizer build
bash tests/monkey/x_monkey.sh build-asan/app/timbrelka 250 20261215 60

# every reader of outside-shaped bytes, briefly under libFuzzer
bash scripts/fuzz.sh 30 rtf form_stream form_text lines bitmap wav
