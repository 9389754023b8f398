#!/usr/bin/env bash
# The layers point one way: platform/ uses the model library's state,
# message table, field tests, number formatting and checked file reading and
# writing, and nothing else of the
# program above it (no window, no workflow, nothing of chemenv/, web/,
# display/ or reports/). Usage: check_layers.sh SOURCE_DIR, or --self-test.
set -euo pipefail

check() {
  local root=$1 bad=0 line file target
  shopt -s nullglob
  local files=("$root"/platform/*.h "$root"/platform/*.cpp)
  ((${#files[@]})) || return 0
  # One grep over every file; the lines are taken apart here, so the check
  # costs the same however many includes there are.
  local include='^[[:space:]]*#[[:space:]]*include[[:space:]]*(["<])([^">]+)[">]'
  while IFS= read -r line; do
    line=${line#"$root"/}
    file=${line%%:*}
    [[ ${line#*:} =~ $include ]] || continue
    target=${BASH_REMATCH[2]}
    # A system header; the program's folders count however they are written.
    if [[ ${BASH_REMATCH[1]} == "<" && ! $target =~ ^(core|chemenv|web|display|reports|platform|tests)/ ]]; then
      continue
    fi
    case $target in
      core/SimulationState.h | core/MessageTable.h | core/FieldTests.h | core/FormatValue.h | core/NumberText.h | \
        core/ReadFile.h | core/AtomicFile.h) ;;
      platform/*) [ -f "$root/$target" ] || { echo "$file: $target is not a platform file"; bad=1; } ;;
      */*) echo "$file: includes $target"; bad=1 ;;
      *) [ -f "$root/platform/$target" ] || { echo "$file: $target is not a platform file"; bad=1; } ;;
    esac
  done < <(grep -H -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]' "${files[@]}" || true)
  return $bad
}

if [ "${1:-}" != "--self-test" ]; then
  check "${1:?usage: check_layers.sh SOURCE_DIR}"
  exit
fi

# Each forbidden include must fail the check; the allowed ones must pass.
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/platform"
printf '#include "Modal.h"\n#include "platform/Modal.h"\n#include "core/SimulationState.h"\n#include <QWidget>\n' \
  >"$tmp/platform/Good.cpp"
touch "$tmp/platform/Modal.h"
check "$tmp" >/dev/null || { echo "self-test: allowed includes were refused"; exit 1; }
# Every forbidden include in a file of its own, all checked in one pass:
# each file must be named.
n=0
for target in core/frmMain.h core/frmHelp.h core/StepProtocol.h core/StepHost.h core/Calculations.h \
  chemenv/ChemEnvChecks.h web/WebFile.h display/Anything.h reports/Anything.h; do
  for form in '"%s"' '<%s>'; do
    n=$((n + 1))
    printf "#include $form\n" "$target" >"$tmp/platform/Bad$n.h"
  done
done
found=$(check "$tmp") && { echo "self-test: the forbidden includes passed"; exit 1; }
for ((i = 1; i <= n; i++)); do
  if [[ $'\n'$found != *$'\n'"platform/Bad$i.h: "* ]]; then
    echo "self-test: platform/ including $(<"$tmp/platform/Bad$i.h") was not caught"
    exit 1
  fi
done
echo "self-test passed"
