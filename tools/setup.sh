# Shared by start.sh and test.sh: installs what is missing, then configures
# and builds one build folder. Usage: setup.sh BUILD_DIR [cmake options...]
# TROPHNET_TARGETS (targets separated by blanks) builds only those; without
# it everything is built, tests and benchmarks included.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# cups, printer-driver-cups-pdf and ghostscript serve the print tests, which
# start a CUPS server of their own; libcups2-dev asks a queue how a job went.
# libreoffice-calc-nogui opens the report file as a spreadsheet would;
# sqlite3 is the other program that holds the database locked in the tests.
packages=(locales cmake ninja-build g++ clang libclang-rt-14-dev qt6-base-dev qt6-charts-dev libqt6sql6-sqlite
          libsqlite3-dev libbenchmark-dev fonts-dejavu-core fonts-liberation2 fonts-urw-base35 xvfb xauth
          poppler-utils libcups2-dev cups printer-driver-cups-pdf ghostscript libreoffice-calc-nogui sqlite3)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ "$(id -u)" -ne 0 ]; then sudo=sudo; else sudo=; fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
fi

# The number tests run under a comma-decimal locale as well.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  $sudo localedef -i de_DE -f UTF-8 de_DE.UTF-8 || echo "note: de_DE.UTF-8 could not be generated"
fi

build=$1; shift
jobs=$(nproc)
cmake -S "$here" -B "$build" -G Ninja "$@" >/dev/null
targets=()
for t in ${TROPHNET_TARGETS:-}; do targets+=(--target "$t"); done
cmake --build "$build" -j "$jobs" "${targets[@]}"
