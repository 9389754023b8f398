#!/usr/bin/env bash
# The layers point one way. Each folder of the program may include its own
# files and those of the folders below it, and nothing else:
#
#   core/      the model library: core/ only, and no Qt
#   platform/  the thin layer over Qt: the state, message table, field
#              tests, number and unit texts, code page, the checked file
#              reading and writing, the finding of files whatever their
#              letter case and the test seams' guard of core/, and platform/
#   dialogs/   what every dialog shares: core/, platform/
#   chemenv/, web/, display/   the features: core/, platform/, dialogs/;
#              never one another
#   reports/   also display/ (the printout draws what the display draws)
#   mainwin/   the main window: every folder above
#
# A file named without a folder must be one of the including file's own
# folder, and one named with a folder must exist. tests/, tools/, bench/
# and fuzz/ are not checked. All files are read in one pass.
# Usage: check_layers.sh SOURCE_DIR, or --self-test.
set -euo pipefail

folders=(core platform dialogs chemenv web display reports mainwin)

check() {
  local root=$1
  shopt -s nullglob
  local files=()
  for dir in "${folders[@]}"; do
    files+=("$root/$dir"/*.h "$root/$dir"/*.cpp)
  done
  [ -f "$root/main.cpp" ] && files+=("$root/main.cpp")
  [ ${#files[@]} -gt 0 ] || return 0
  # Every include line of every file, as "file:line", in one grep; awk then
  # decides each one, asking the file system only through one ls of the tree.
  {
    (cd "$root" && find "${folders[@]}" -maxdepth 1 -type f 2>/dev/null | sed 's/^/F /')
    grep -HE '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]' "${files[@]}" | sed "s#^$root/#I #" || true
  } | awk '
    BEGIN {
      allow["core"] = "core"
      allow["platform"] = "platform"
      allow["dialogs"] = "core platform dialogs"
      allow["chemenv"] = "core platform dialogs chemenv"
      allow["web"] = "core platform dialogs web"
      allow["display"] = "core platform dialogs display"
      allow["reports"] = "core platform dialogs display reports"
      allow["mainwin"] = "core platform dialogs chemenv web display reports mainwin"
      allow["main.cpp"] = "core platform dialogs chemenv web display reports mainwin"
      n = split("SimulationState MessageTable FieldTests FormatValue NumberText UnitText CodePage ReadFile AtomicFile CasePath TestSeam", list, " ")
      for (i = 1; i <= n; i++) platformCore["core/" list[i] ".h"] = 1
      split("core platform dialogs chemenv web display reports mainwin tests", known, " ")
      for (i in known) program[known[i]] = 1
      bad = 0
    }
    $1 == "F" { exists[$2] = 1; next }
    {
      line = substr($0, 3)
      colon = index(line, ":")
      file = substr(line, 1, colon - 1)
      text = substr(line, colon + 1)
      target = text
      sub(/^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]/, "", target)
      sub(/[">].*$/, "", target)
      slash = index(file, "/")
      from = slash ? substr(file, 1, slash - 1) : file
      tslash = index(target, "/")
      tdir = tslash ? substr(target, 1, tslash - 1) : ""
      angle = text ~ /#[[:space:]]*include[[:space:]]*</
      if (angle && !(tdir in program)) {
        # A system header: only the model library must stay free of Qt.
        if (from == "core" && target ~ /^Q/) { print file ": includes " target " (core/ uses no Qt)"; bad = 1 }
        next
      }
      if (tdir == "") {
        if (!((from "/" target) in exists)) { print file ": " target " is not a file of " from "/"; bad = 1 }
        next
      }
      if (!(target in exists)) { print file ": " target " does not exist"; bad = 1; next }
      if (from == "platform" && tdir == "core") {
        if (!(target in platformCore)) { print file ": includes " target; bad = 1 }
        next
      }
      if (index(" " allow[from] " ", " " tdir " ") == 0) { print file ": includes " target; bad = 1 }
    }
    END { exit bad }
  '
}

if [ "${1:-}" != "--self-test" ]; then
  check "${1:?usage: check_layers.sh SOURCE_DIR}"
  exit
fi

# Each forbidden include must fail the check; the allowed ones must pass.
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
for dir in "${folders[@]}"; do mkdir -p "$tmp/$dir"; done
touch "$tmp/platform/Modal.h" "$tmp/core/SimulationState.h" "$tmp/core/Calculations.h" "$tmp/core/StepThing.h" \
  "$tmp/dialogs/frmHelp.h" "$tmp/dialogs/StepProtocol.h" "$tmp/chemenv/ChemEnvChecks.h" "$tmp/web/WebFile.h" \
  "$tmp/display/TableView.h" "$tmp/reports/ReportFile.h" "$tmp/mainwin/frmMain.h"
printf '#include "Modal.h"\n#include "platform/Modal.h"\n#include "core/SimulationState.h"\n#include <QWidget>\n' \
  >"$tmp/platform/Good.cpp"
printf '#include "core/Calculations.h"\n#include <vector>\n' >"$tmp/core/Good.cpp"
printf '#include "dialogs/frmHelp.h"\n#include "platform/Modal.h"\n#include "core/Calculations.h"\n' >"$tmp/web/Good.cpp"
printf '#include "display/TableView.h"\n#include "dialogs/StepProtocol.h"\n' >"$tmp/reports/Good.cpp"
printf '#include "chemenv/ChemEnvChecks.h"\n#include "web/WebFile.h"\n#include "reports/ReportFile.h"\n' \
  >"$tmp/mainwin/Good.cpp"
check "$tmp" >/dev/null || { echo "self-test: allowed includes were refused:"; check "$tmp"; exit 1; }
rm "$tmp/core/Good.cpp" "$tmp/web/Good.cpp" "$tmp/reports/Good.cpp" "$tmp/mainwin/Good.cpp"
cases=(
  "platform mainwin/frmMain.h" "platform dialogs/frmHelp.h" "platform dialogs/StepProtocol.h"
  "platform core/Calculations.h" "platform chemenv/ChemEnvChecks.h" "platform web/WebFile.h"
  "platform display/TableView.h" "platform reports/ReportFile.h"
  "core platform/Modal.h" "core dialogs/frmHelp.h" "core web/WebFile.h" "core QString"
  "dialogs chemenv/ChemEnvChecks.h" "dialogs mainwin/frmMain.h"
  "chemenv web/WebFile.h" "web chemenv/ChemEnvChecks.h" "display web/WebFile.h" "display reports/ReportFile.h"
  "reports web/WebFile.h" "reports mainwin/frmMain.h" "web mainwin/frmMain.h"
  "web NotHere.h" "web web/NotHere.h"
)
# One file a case and form, all checked in one run: each must be named.
expected=()
i=0
for c in "${cases[@]}"; do
  from=${c%% *}
  target=${c#* }
  for form in '"%s"' '<%s>'; do
    # A bare system header is only checked in the angle form.
    [[ $target != */* && $target != *.h && $form == '"%s"' ]] && continue
    [[ $target != */* && $target == *.h && $form == '<%s>' ]] && continue
    i=$((i + 1))
    printf "#include $form\n" "$target" >"$tmp/$from/Bad$i.h"
    expected+=("$from/Bad$i.h: $target ($form)")
  done
done
found=$(check "$tmp" || true)
for e in "${expected[@]}"; do
  if ! grep -q "^${e%%: *}: " <<<"$found"; then
    echo "self-test: ${e#*: } in ${e%%: *} was not caught"
    exit 1
  fi
done
echo "self-test passed"
