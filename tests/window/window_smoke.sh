#!/usr/bin/env bash
# Starts the real program under a virtual display, takes a screenshot and
# checks that the green window came up. Usage: window_smoke.sh PROGRAM SHOT.png
set -euo pipefail
program="$1"
shot="$2"
command -v xvfb-run >/dev/null || { echo "xvfb-run missing"; exit 77; }
xvfb-run -a -s "-screen 0 1600x900x24" bash -c '
  "$1" & pid=$!
  for _ in $(seq 50); do
    sleep 0.2
    xwininfo -root -tree 2>/dev/null | grep -q "データの分析" && break
  done
  sleep 1
  import -window root "$2"
  kill $pid
' _ "$program" "$shot"
# A point in the middle of the window, between the buttons and the surfaces.
colour=$(convert "$shot" -format '%[pixel:p{200,420}]' info:)
echo "window colour at (200,420): $colour"
case "$colour" in
  "srgb(0,128,0)"|"rgb(0,128,0)"|"green"|"#008000") ;;
  *) echo "the window is not green"; exit 1 ;;
esac
