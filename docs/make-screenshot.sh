#!/usr/bin/env bash
# Makes docs/screenshot.png: the window after ①②③ on the bundled workbook,
# under a virtual display. Usage: docs/make-screenshot.sh [PROGRAM] [SHEET_INDEX]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
program="${1:-$root/build/app/hakohige}"
sheet="${2:-1}"
out="$root/docs/screenshot.png"
for tool in xvfb-run xdotool import; do
  command -v "$tool" >/dev/null || { echo "needs $tool (apt-get install xvfb xdotool imagemagick)"; exit 1; }
done
xvfb-run -a -s "-screen 0 1400x760x24" bash -c '
  set -e
  "$1" & pid=$!
  xdotool search --sync --name "データの分析" >/dev/null
  sleep 1
  # Without a window manager the window stands at the top-left, 15 twips a
  # pixel: the option buttons and the three stage buttons by their form places.
  click() { xdotool mousemove "$1" "$2" click 1; sleep 0.4; }
  case "$3" in
    0) click 56 136 ;; 1) click 128 136 ;; 2) click 200 136 ;;
    3) click 56 160 ;; 4) click 128 160 ;; 5) click 200 160 ;;
  esac
  click 132 100   # ① データの読み込み
  click 132 260   # ② 四分位数等を表示
  click 132 372   # ③ 箱ひげ図を表示
  xdotool mousemove 700 740
  sleep 0.5
  import -window root -crop 1351x694+0+0 +repage "$2"
  kill $pid
' _ "$program" "$out" "$sheet"
echo "wrote $out"
