#!/usr/bin/env bash
# Installs what is missing of what the program and its tests need, then
# builds and runs every test three ways: the normal build, a build with
# AddressSanitizer and UndefinedBehaviorSanitizer, and the fuzz targets
# (clang, libFuzzer) for a bounded time each.
# A test that cannot run on this machine skips, naming what is missing; with
# TROPHNET_NO_SKIP set (.ci/run sets it) it fails instead. After each run
# every skip of that run is listed.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen
if [ -n "${TROPHNET_NO_SKIP+set}" ]; then
  echo "TROPHNET_NO_SKIP is set: a test that cannot run here fails"
else
  echo "TROPHNET_NO_SKIP is not set: a test that cannot run here skips, and is listed"
fi

# Runs ctest on a build folder, then lists each skip of the run (test
# program, function and row, reason) from its log, and exits as ctest did.
run_tests() {
  local build=$1 status=0
  local log="$build/Testing/Temporary/LastTest.log"
  rm -f "$log"
  ctest --test-dir "$build" --output-on-failure -j "$jobs" || status=$?
  echo "-- skipped tests of $build:"
  if [ ! -f "$log" ]; then
    echo "   cannot tell: ctest left no log $log"
    return $(( status ? status : 1 ))
  fi
  # Qt Test prints "SKIP   : Class::function(row) reason", the reason
  # possibly on more lines, then "   Loc: [file(line)]".
  awk '
    /^[0-9]+\/[0-9]+ Test: / { program = $0; sub(/^[0-9]+\/[0-9]+ Test: /, "", program); next }
    /^SKIP   : / { line = $0; sub(/^SKIP   : /, "", line); print "   " program ": " line; skipped++; more = 1; next }
    more && (/^   Loc: / || /^<end of output>/ || /^[A-Z!]+ +: / || /^Totals: / || /^\*\*\*\*\*\*\*\*\* /) { more = 0 }
    more { print "      " $0 }
    END { if (skipped) print "   " skipped " skipped"; else print "   no test skipped" }
  ' "$log"
  return "$status"
}

echo "== normal build"
bash "$here/tools/setup.sh" tests "$here/build/release" -DCMAKE_BUILD_TYPE=RelWithDebInfo
run_tests "$here/build/release"

echo "== model benchmark (for information: speed is not a pass/fail test)"
for b in "$here"/build/release/bench/bench_*; do
  [ -f "$b" ] && [ -x "$b" ] && "$b" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
done

echo "== sanitizer build"
bash "$here/tools/setup.sh" tests "$here/build/asan" -DCMAKE_BUILD_TYPE=Debug -DTROPHNET_SANITIZE=ON
export ASAN_OPTIONS="abort_on_error=0:halt_on_error=1:detect_leaks=1:exitcode=23"
export LSAN_OPTIONS="suppressions=$here/tools/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:exitcode=24"
run_tests "$here/build/asan"

echo "== fuzz build"
bash "$here/tools/setup.sh" tests "$here/build/fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTROPHNET_FUZZ=ON \
  -DCMAKE_CXX_COMPILER=clang++
run_tests "$here/build/fuzz"
