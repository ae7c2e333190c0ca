#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (build-fuzz/) and runs each for SECONDS (default 30) on a copy
# of its seed corpus. Fails on a crash, a hang, a leak or an out-of-bounds read.
# Usage: scripts/fuzz.sh [SECONDS] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
secs=${1:-30}; shift || true
export QT_QPA_PLATFORM=offscreen
# the clang with libFuzzer that scripts/setup.sh installs: 19 on Debian 13, 14 on Debian 12
clang=19; command -v clang++-$clang >/dev/null || clang=14
cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTIMBRELKA_FUZZ=ON \
  -DCMAKE_C_COMPILER=clang-$clang -DCMAKE_CXX_COMPILER=clang++-$clang >/dev/null
cmake --build build-fuzz -j"${TIMBRELKA_JOBS:-$(nproc)}"
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in build-fuzz/fuzz/fuzz_*; do [ -f "$f" ] && [ -x "$f" ] && targets+=("$(basename "$f" | sed 's/^fuzz_//')"); done
fi
[ ${#targets[@]} -gt 0 ] || { echo "fuzz: no targets built" >&2; exit 1; }
for t in "${targets[@]}"; do
  work=build-fuzz/corpus-run/$t
  rm -rf "$work"; mkdir -p "$work"
  [ -d fuzz/corpus/$t ] && cp -r fuzz/corpus/$t/. "$work/"
  echo "fuzz: $t for ${secs}s"
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    build-fuzz/fuzz/fuzz_$t -max_total_time="$secs" -timeout=10 -rss_limit_mb=2048 \
      -artifact_prefix=build-fuzz/ -print_final_stats=1 "$work" 2>&1 | tail -n 12
done
