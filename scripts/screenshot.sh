#!/usr/bin/env bash
# Makes docs/screenshot.png, the README's picture: the window after ①②③ on
# a sheet of the bundled workbook (データ１ unless SHEET_INDEX, 0 to 5, says
# otherwise), under a virtual display at the form's own size. Installs what
# it needs and builds first, as ./run does.
# Usage: scripts/screenshot.sh [SHEET_INDEX]
set -euo pipefail
source "$(dirname "$0")/bootstrap.sh"
sheet="${1:-1}"
out="$HAKOHIGE_ROOT/docs/screenshot.png"

hakohige_install_packages "${HAKOHIGE_PACKAGES[@]}" xvfb xauth xdotool imagemagick
hakohige_build "$HAKOHIGE_ROOT/build"
hakohige_step "Taking $out"
# A window of no earlier run: its size and recent files kept elsewhere.
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
export XDG_STATE_HOME="$scratch/state" XDG_CONFIG_HOME="$scratch/config" XDG_RUNTIME_DIR="$scratch"
xvfb-run -a -s "-screen 0 1400x760x24" bash -c '
  set -e
  "$1" & pid=$!
  xdotool search --sync --name "データの分析" >/dev/null
  sleep 1
  # Without a window manager the window stands at the top-left at zoom 1,
  # 15 twips a pixel: the option buttons and the stage buttons at the
  # middles of their places in the form.
  click() { xdotool mousemove "$1" "$2" click 1; sleep 0.6; }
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
' _ "$HAKOHIGE_ROOT/build/app/hakohige" "$out" "$sheet"
echo "wrote $out" >&2
