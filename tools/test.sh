#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test three ways: the
# normal build, a build with AddressSanitizer and UndefinedBehaviorSanitizer,
# and the fuzz targets (clang, libFuzzer) for a bounded time each.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen

echo "== normal build"
bash "$here/tools/setup.sh" "$here/build/release" -DCMAKE_BUILD_TYPE=RelWithDebInfo
ctest --test-dir "$here/build/release" --output-on-failure -j "$jobs"

echo "== model benchmark (for information: speed is not a pass/fail test)"
for b in "$here"/build/release/bench/bench_*; do
  [ -f "$b" ] && [ -x "$b" ] && "$b" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
done

echo "== sanitizer build"
bash "$here/tools/setup.sh" "$here/build/asan" -DCMAKE_BUILD_TYPE=Debug -DTROPHNET_SANITIZE=ON
export ASAN_OPTIONS="abort_on_error=0:halt_on_error=1:detect_leaks=1:exitcode=23"
export LSAN_OPTIONS="suppressions=$here/tools/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:exitcode=24"
ctest --test-dir "$here/build/asan" --output-on-failure -j "$jobs"

echo "== fuzz build"
bash "$here/tools/setup.sh" "$here/build/fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTROPHNET_FUZZ=ON \
  -DCMAKE_CXX_COMPILER=clang++
ctest --test-dir "$here/build/fuzz" --output-on-failure -j "$jobs"
