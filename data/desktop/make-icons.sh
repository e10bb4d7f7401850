#!/bin/sh
# Renders hakohige.svg to the PNG icons committed under icons/. Run it after
# changing the SVG; needs a C++ compiler and the Qt 6 Svg development files.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# shellcheck disable=SC2046  # pkg-config prints several words on purpose
c++ -std=c++20 -O2 -fPIC -o "$work/render_icon" "$here/render_icon.cpp" \
  $(pkg-config --cflags --libs Qt6Svg Qt6Gui Qt6Core)

for size in 16 32 48 64 128 256; do
  mkdir -p "$here/icons/${size}x${size}"
  "$work/render_icon" "$here/hakohige.svg" "$size" \
    "$here/icons/${size}x${size}/hakohige.png"
done
