#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program (needs a display;
# without one: xvfb-run -a bash tools/start.sh).
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$here/tools/setup.sh" "$here/build/release" -DCMAKE_BUILD_TYPE=RelWithDebInfo
exec "$here/build/release/trophnet"
