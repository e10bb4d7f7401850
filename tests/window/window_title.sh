#!/usr/bin/env bash
# Starts the real program under a virtual X display and reads what the window
# manager is told: the title exactly as the form has it, the class that ties
# the window to its desktop file, and the icon installed under the theme.
# Usage: window_title.sh PROGRAM ICON.png
set -euo pipefail
program="$1"
icon="$2"
command -v xvfb-run >/dev/null || { echo "xvfb-run missing"; exit 77; }
command -v xprop >/dev/null || { echo "xprop missing"; exit 77; }

share=$(mktemp -d)
trap 'rm -rf "$share"' EXIT
# The icon as the package installs it, in a theme of its own.
mkdir -p "$share/icons/hicolor/48x48/apps"
cp "$icon" "$share/icons/hicolor/48x48/apps/hakohige.png"
printf '[Icon Theme]\nName=Hicolor\nDirectories=48x48/apps\n\n[48x48/apps]\nSize=48\nType=Threshold\n' \
  > "$share/icons/hicolor/index.theme"
mkdir -m 700 "$share/runtime"

XDG_DATA_DIRS="$share" XDG_RUNTIME_DIR="$share/runtime" QT_QPA_PLATFORM=xcb \
  xvfb-run -a -s "-screen 0 1600x900x24" bash -c '
  "$1" & pid=$!
  trap "kill $pid" EXIT
  for _ in $(seq 50); do
    sleep 0.2
    window=$(xwininfo -root -tree 2>/dev/null | awk "/\\(\"hakohige\" \"hakohige\"\\)/ { print \$1; exit }")
    [ -n "$window" ] && break
  done
  [ -n "$window" ] || { echo "no window of class hakohige"; exit 1; }
  sleep 0.5
  xprop -id "$window" -notype _NET_WM_NAME WM_CLASS > "$2/props"
  xprop -id "$window" -notype _NET_WM_ICON | head -c 200 > "$2/icon"
' _ "$program" "$share"

cat "$share/props"
expected='_NET_WM_NAME = "１７．データの分析　　　by Quorlin"'
grep -qxF "$expected" "$share/props" || { echo "the title is not: $expected"; exit 1; }
grep -qxF 'WM_CLASS = "hakohige", "hakohige"' "$share/props" || { echo "the class is not hakohige"; exit 1; }
grep -q "Icon (48 x 48)" "$share/icon" || { echo "no 48 x 48 icon: $(cat "$share/icon")"; exit 1; }
echo "title, class and icon as expected"
