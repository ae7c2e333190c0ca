#!/usr/bin/env bash
# The test command.
#   bash scripts/test.sh          the everyday tier: setup, the normal build (warnings are errors),
#                                 its unit tests, the real-X checks and one end-to-end run under a
#                                 window manager
#   bash scripts/test.sh --deep   the everyday tier, then the deep one: the ASan + UBSan build and
#                                 its unit tests, the end-to-end run on that build without a window
#                                 manager, the dialogs on five desktops, the real-X monkey and the
#                                 fuzz smoke runs
# Each section prints how long it took; any failure ends the run with a non-zero status.
set -euo pipefail
cd "$(dirname "$0")/.."

deep=""
case "${1:-}" in
  "") ;;
  --deep) deep=1 ;;
  *) echo "usage: scripts/test.sh [--deep]" >&2; exit 2 ;;
esac

# TIMBRELKA_JOBS limits the build's and ctest's parallel jobs (default: the number of cores)
jobs=${TIMBRELKA_JOBS:-$(nproc)}
export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy

run_start=$SECONDS
section_name="" section_start=$SECONDS
# ends the running section (printing its time) and starts the next one, if named
section() {
  [ -n "$section_name" ] && echo "== test.sh: $section_name took $((SECONDS - section_start)) s"
  section_name=${1:-} section_start=$SECONDS
  [ -n "$section_name" ] && echo "== test.sh: $section_name"
  return 0
}

# --- the everyday tier ------------------------------------------------------------------------
section "setup"
bash scripts/setup.sh --tests

section "normal build"
# optimised as released; line tables only for debugging (full debug information slows the
# build and no test reads it)
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON -DTIMBRELKA_WERROR=ON \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG"
cmake --build build -j"$jobs"

section "unit tests (ctest, offscreen)"
# includes the short offscreen monkey and soak runs
ctest --test-dir build --output-on-failure -j"$jobs"

section "real-X checks"
# held clicks on the moving brush, window titles, odd screens, dialogs under openbox, signals, no display
bash tests/realx/run_realx.sh build/app/timbrelka build/tests/realx/realx_window_probe build/realx-shots

section "end-to-end run under openbox"
# the real program under its own X server, driven as a person would: a whole game, the ways out
E2E_WM=openbox bash tests/e2e/run_e2e.sh build/app/timbrelka build/e2e-shots-openbox

section
echo "== test.sh: everyday tier passed in $((SECONDS - run_start)) s"
[ -n "$deep" ] || exit 0

# --- the deep tier ----------------------------------------------------------------------------
deep_start=$SECONDS
section "setup of the fuzzing toolchain"
bash scripts/setup.sh --deep
section "sanitizer build"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DTIMBRELKA_SANITIZE=ON -DBUILD_TESTING=ON -DTIMBRELKA_WERROR=ON
cmake --build build-asan -j"$jobs"

section "unit tests under ASan + UBSan"
# leaks inside system libraries (listed and explained in the file) are not ours to fix
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  LSAN_OPTIONS=suppressions=$PWD/tests/sanitizers/lsan.supp
ctest --test-dir build-asan --output-on-failure -j"$jobs"

section "end-to-end run on the sanitizer build, no window manager"
# any sanitizer finding ends the program with a non-zero status, which fails the run
E2E_WM=none bash tests/e2e/run_e2e.sh build-asan/app/timbrelka build-asan/e2e-shots

section "dialogs on five desktops"
# the dialogs under openbox, xfwm4, mutter, weston (XWayland and native) and a bare X server
bash tests/desktops/run_desktops.sh build/app/timbrelka build/tests/desktops/desktop_probe

section "sounds on PulseAudio and PipeWire"
# each server with a null sink whose monitor is recorded while the program is played; no server
bash tests/sound/run_sound.sh build/app/timbrelka build/assets

section "real-X monkey on the sanitizer build"
# seeded random input through a real X server (the first free display of X_MONKEY_DISPLAYS)
bash tests/monkey/x_monkey.sh build-asan/app/timbrelka 250 20261215

section "fuzz smoke runs"
# every reader of outside-shaped bytes, briefly under libFuzzer
bash scripts/fuzz.sh 30 rtf form_stream form_text lines reload bitmap wav xsettings

section
echo "== test.sh: deep tier passed in $((SECONDS - deep_start)) s (both tiers $((SECONDS - run_start)) s)"
