#!/usr/bin/env bash
# The layers point one way: platform/ uses the model library's state,
# message table, field tests, number formatting, checked file reading and
# writing and the finding of files whatever their letter case, and nothing
# else of the
# program above it (no window, no workflow, nothing of chemenv/, web/,
# display/ or reports/). Usage: check_layers.sh SOURCE_DIR, or --self-test.
set -euo pipefail

check() {
  local root=$1 bad=0 file line target
  shopt -s nullglob
  for file in "$root"/platform/*.h "$root"/platform/*.cpp; do
    while IFS= read -r line; do
      target=$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]([^">]+)[">].*/\1/' <<<"$line")
      # A system header; the program's folders count however they are written.
      if [[ $line == *"<"* && ! $target =~ ^(core|chemenv|web|display|reports|platform|tests)/ ]]; then
        continue
      fi
      case $target in
        core/SimulationState.h | core/MessageTable.h | core/FieldTests.h | core/FormatValue.h | core/NumberText.h | \
          core/ReadFile.h | core/AtomicFile.h | core/CasePath.h) ;;
        platform/*) [ -f "$root/$target" ] || { echo "${file#"$root"/}: $target is not a platform file"; bad=1; } ;;
        */*) echo "${file#"$root"/}: includes $target"; bad=1 ;;
        *) [ -f "$root/platform/$target" ] || { echo "${file#"$root"/}: $target is not a platform file"; bad=1; } ;;
      esac
    done < <(grep -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]' "$file" || true)
  done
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
for target in core/frmMain.h core/frmHelp.h core/StepProtocol.h core/StepHost.h core/Calculations.h \
  chemenv/ChemEnvChecks.h web/WebFile.h display/Anything.h reports/Anything.h; do
  for form in '"%s"' '<%s>'; do
    printf "#include $form\n" "$target" >"$tmp/platform/Bad.h"
    if check "$tmp" >/dev/null; then
      echo "self-test: platform/ including $target was not caught"
      exit 1
    fi
  done
done
rm "$tmp/platform/Bad.h"
echo "self-test passed"
