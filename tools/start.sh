#!/usr/bin/env bash
# Installs what building and running the program needs and is missing,
# builds, and starts the program (needs a display; without one:
# xvfb-run -a bash tools/start.sh).
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# Only the program and its folders (help, pictures, the seeded database):
# the tests and benchmarks are tools/test.sh's.
TROPHNET_TARGETS="trophnet program_files trophnet_seeddb" \
  bash "$here/tools/setup.sh" program "$here/build/release" -DCMAKE_BUILD_TYPE=RelWithDebInfo
exec "$here/build/release/trophnet"
