#!/usr/bin/env bash
# Builds the browser edition into BUILD_DIR/web: the engine compiled to
# WebAssembly, the page, and the bundled workbook from the desktop build in
# BUILD_DIR (build it first). The C libraries are built once into
# BUILD_DIR/web-deps (see web-deps.sh). What it says goes to standard error.
# Usage: web-build.sh BUILD_DIR
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:?usage: web-build.sh BUILD_DIR}" && pwd)"
workbook="$build/app/データC2.xlsx"
[ -f "$workbook" ] || { echo "web-build: no $workbook; build the desktop first" >&2; exit 1; }
export NODE_PATH=/usr/share/nodejs

"$root/scripts/web-deps.sh" "$build/web-deps"
emcmake cmake -S "$root/web" -B "$build/web-engine" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DHAKOHIGE_WERROR=ON -DHAKOHIGE_WEB_DEPS="$build/web-deps/prefix" >/dev/null
cmake --build "$build/web-engine" --parallel "$(nproc)" >&2

site="$build/web"
rm -rf "$site.new"
mkdir -p "$site.new"
cp -R "$root/web/site/." "$site.new/"
cp "$build/web-engine/hakohige.js" "$build/web-engine/hakohige.wasm" "$workbook" "$site.new/"
# The program's icon: the SVG, and a favicon.ico of its 16, 32 and 48 px
# PNGs (an ICO may hold PNGs as they are), which browsers ask for unbidden.
icons="$root/data/desktop"
cp "$icons/hakohige.svg" "$site.new/icon.svg"
python3 - "$icons/icons" "$site.new/favicon.ico" <<'EOF_ICO'
import struct, sys
from pathlib import Path
sizes = (16, 32, 48)
images = [(Path(sys.argv[1]) / f"{s}x{s}" / "hakohige.png").read_bytes() for s in sizes]
entries, offset = b"", 6 + 16 * len(images)
for size, png in zip(sizes, images):
    entries += struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(png), offset)
    offset += len(png)
Path(sys.argv[2]).write_bytes(struct.pack("<HHH", 0, 1, len(images)) + entries + b"".join(images))
EOF_ICO
rm -rf "$site"
mv "$site.new" "$site"
echo "web-build: $site (C libraries: $(paste -sd, "$build/web-deps/versions" | sed 's/,/, /g'))" >&2
