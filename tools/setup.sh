# Shared by start.sh and test.sh: installs what is missing, then configures
# and builds one build folder.
# Usage: setup.sh program|tests BUILD_DIR [cmake options...]
# "program" installs what building and running the program needs; "tests"
# that and what the tests, benchmarks and fuzz targets need besides.
# TROPHNET_TARGETS (targets separated by blanks) builds only those; without
# it everything is built, tests and benchmarks included.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# The program: its compiler and build tools, Qt, SQLite, CUPS (a print job
# asks the print server how its queue took it), the faces its windows and
# pages are set in, and Xvfb for a machine without a display.
program_packages=(cmake ninja-build g++ qt6-base-dev qt6-charts-dev libsqlite3-dev libcups2-dev
                  fonts-dejavu-core fonts-liberation2 fonts-urw-base35 xvfb xauth)
# The tests besides: clang and its runtime for the fuzz targets, Google
# Benchmark; cups, printer-driver-cups-pdf and ghostscript for the print
# tests, which start a CUPS server of their own; poppler-utils reads their
# PDF files back; libreoffice-calc-nogui opens the report file as a
# spreadsheet would; sqlite3 is the other program that holds the database
# locked; locales for the comma-decimal locale the number tests run under.
test_packages=(locales clang libclang-rt-14-dev libqt6sql6-sqlite libbenchmark-dev poppler-utils cups
               printer-driver-cups-pdf ghostscript libreoffice-calc-nogui sqlite3)

what=${1:-}
case "$what" in
  program) packages=("${program_packages[@]}") ;;
  tests) packages=("${program_packages[@]}" "${test_packages[@]}") ;;
  *) echo "usage: setup.sh program|tests BUILD_DIR [cmake options...]" >&2; exit 2 ;;
esac
shift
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
if [ "$what" = tests ] && ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  $sudo localedef -i de_DE -f UTF-8 de_DE.UTF-8 || echo "note: de_DE.UTF-8 could not be generated"
fi

build=$1; shift
jobs=$(nproc)
cmake -S "$here" -B "$build" -G Ninja "$@" >/dev/null
targets=()
for t in ${TROPHNET_TARGETS:-}; do targets+=(--target "$t"); done
cmake --build "$build" -j "$jobs" "${targets[@]}"
