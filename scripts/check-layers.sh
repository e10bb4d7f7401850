#!/usr/bin/env bash
# Checks that every folder of src/ (and app/) includes only from itself and
# the layers below it; that tests/X includes only what src/X may (what the
# tests share in tests/support/ they include by file name); that web/engine
# includes only the plain layers; and that nothing plain includes Qt.
# Usage: check-layers.sh [SOURCE_ROOT]
set -euo pipefail
root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"

# Each layer and what it may include besides itself. A new folder of src/
# takes its place here and in plain or toolkit below.
declare -A below=(
  [core]=""
  [workbook]="core"
  [share]="core workbook"
  [stats]="core"
  [canvas]="core"
  [svg]="core canvas"
  [figures]="core stats canvas"
  [views]="core stats canvas figures"
  [form]="core workbook share stats canvas figures views"
  [render]="core canvas svg"
  [window]="core workbook share stats canvas svg figures views form render"
  [app]="core workbook share stats canvas svg figures views form render window"
)
# The layers without a toolkit, which the browser edition compiles too: no
# Qt header (<Q...>) in them, in their tests or in web/engine, which may
# include any of them.
plain="core workbook share stats canvas svg figures views form"
toolkit="render window app"

# The folders of tests/ that are no layer's, and the layer whose rules they
# follow: the case tables go through the form, what the tests share serves
# the window's tests too, the browser's tests (JavaScript) through the engine.
declare -A tests_as=([cases]=form [support]=window [web]=engine)
# What tests of a layer may include beyond it, on purpose: the surface as the
# figures' pictures hold it, and the real figures painted.
declare -A tests_also=(
  [canvas]="figures"
  [render]="figures views form"
)

status=0
fail() {
  echo "$1"
  status=1
}
is_plain() { [ "$1" = engine ] || [[ " $plain " == *" $1 "* ]]; }
allowed() {
  if [ "$1" = engine ]; then echo "$plain"; else echo "$1 ${below[$1]}"; fi
}

# check FOLDER NAME RULES [ALSO]: the includes of FOLDER's sources follow the
# rules of the layer RULES (and may name the layers ALSO).
check() {
  local folder="$1" name="$2" rules="$3" allowed
  [ -d "$folder" ] || return 0
  allowed=" $(allowed "$rules") ${4:-} "
  while IFS=: read -r file line include; do
    if [[ "$allowed" != *" ${include%%/*} "* ]]; then
      fail "${file#"$root"/}:$line: $name must not include $include"
    fi
  done < <(grep -rnoE --include='*.h' --include='*.cpp' '^#include "[a-z_]+/[^"]+"' "$folder" |
    sed -E 's/#include "([^"]+)"/\1/')
  is_plain "$rules" || return 0
  while IFS=: read -r file line include; do
    fail "${file#"$root"/}:$line: $name is plain C++ and must not include $include"
  done < <(grep -rnoE --include='*.h' --include='*.cpp' '^#include <Q[^>]*>' "$folder" |
    sed -E 's/#include //')
}

for layer in "${!below[@]}"; do
  folder="$root/src/$layer"
  [ "$layer" = app ] && folder="$root/app"
  check "$folder" "$layer" "$layer"
  check "$root/tests/$layer" "tests/$layer" "$layer" "${tests_also[$layer]:-}"
  if [[ " $plain $toolkit " != *" $layer "* ]]; then
    fail "$layer: neither plain nor toolkit; say which in check-layers.sh"
  fi
done
for folder in "${!tests_as[@]}"; do
  check "$root/tests/$folder" "tests/$folder" "${tests_as[$folder]}"
done
check "$root/web/engine" "web/engine" engine

# The figures are drawn from what the statistics give and compute none of
# it: of the statistics they include the results and their texts alone.
results=" stats/summary.h stats/statistics_text.h stats/shown_digits.h stats/unit_results.h stats/coin_text.h stats/pair_results.h "
while IFS=: read -r file line include; do
  if [[ "$results" != *" $include "* ]]; then
    echo "${file#"$root"/}:$line: figures must not include $include (they compute no statistics)"
    status=1
  fi
done < <(grep -rnoE '^#include "stats/[^"]+"' "$root/src/figures" | sed -E 's/#include "([^"]+)"/\1/')
for folder in "$root"/src/*/; do
  layer="$(basename "$folder")"
  if [ -z "${below[$layer]+set}" ]; then
    fail "src/$layer: a folder that is no layer; give it its place in check-layers.sh"
  fi
done
for folder in "$root"/tests/*/; do
  name="$(basename "$folder")"
  if [ -z "${below[$name]+set}" ] && [ -z "${tests_as[$name]+set}" ]; then
    fail "tests/$name: a folder that is no layer's; name the layer whose rules it follows in check-layers.sh"
  fi
done
[ $status -eq 0 ] && echo "layers: every include points down"
exit $status
