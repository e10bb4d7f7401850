#!/usr/bin/env bash
# Checks that every folder of src/ (and app/) includes only from itself and
# the layers below it. Usage: check-layers.sh [SOURCE_ROOT]
set -euo pipefail
root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"

# Each layer and what it may include besides itself.
declare -A below=(
  [core]=""
  [workbook]="core"
  [stats]="core"
  [canvas]="core"
  [svg]="core canvas"
  [figures]="core stats canvas"
  [views]="core stats canvas figures"
  [form]="core workbook stats canvas figures views"
  [render]="core canvas svg"
  [window]="core workbook stats canvas svg figures views form render"
  [app]="core workbook stats canvas svg figures views form render window"
)

status=0
for layer in "${!below[@]}"; do
  folder="$root/src/$layer"
  [ "$layer" = app ] && folder="$root/app"
  [ -d "$folder" ] || continue
  allowed=" $layer ${below[$layer]} "
  while IFS=: read -r file line include; do
    target="${include%%/*}"
    if [[ "$allowed" != *" $target "* ]]; then
      echo "${file#"$root"/}:$line: $layer must not include $include"
      status=1
    fi
  done < <(grep -rnoE '^#include "[a-z_]+/[^"]+"' "$folder" | sed -E 's/#include "([^"]+)"/\1/')
done
# The figures are drawn from what the statistics give and compute none of
# it: of the statistics they include the results and their texts alone.
results=" stats/summary.h stats/statistics_text.h stats/shown_digits.h "
while IFS=: read -r file line include; do
  if [[ "$results" != *" $include "* ]]; then
    echo "${file#"$root"/}:$line: figures must not include $include (they compute no statistics)"
    status=1
  fi
done < <(grep -rnoE '^#include "stats/[^"]+"' "$root/src/figures" | sed -E 's/#include "([^"]+)"/\1/')
for folder in "$root"/src/*/; do
  layer="$(basename "$folder")"
  if [ -z "${below[$layer]+set}" ]; then
    echo "src/$layer: a folder that is no layer; give it its place in check-layers.sh"
    status=1
  fi
done
[ $status -eq 0 ] && echo "layers: every include points down"
exit $status
