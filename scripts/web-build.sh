#!/usr/bin/env bash
# Builds the browser edition into BUILD_DIR/web: the engine compiled to
# WebAssembly, the page, and the bundled workbook from the desktop build in
# BUILD_DIR (build it first). The C libraries are built once into
# BUILD_DIR/web-deps. Usage: web-build.sh BUILD_DIR
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:?usage: web-build.sh BUILD_DIR}" && pwd)"
workbook="$build/app/データC2.xlsx"
[ -f "$workbook" ] || { echo "web-build: no $workbook; build the desktop first" >&2; exit 1; }
export NODE_PATH=/usr/share/nodejs

"$root/scripts/web-deps.sh" "$build/web-deps"
emcmake cmake -S "$root/web" -B "$build/web-engine" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DHAKOHIGE_WERROR=ON -DHAKOHIGE_WEB_DEPS="$build/web-deps/prefix" >/dev/null
cmake --build "$build/web-engine" --parallel "$(nproc)"

site="$build/web"
rm -rf "$site.new"
mkdir -p "$site.new"
cp -R "$root/web/site/." "$site.new/"
cp "$build/web-engine/hakohige.js" "$build/web-engine/hakohige.wasm" "$workbook" "$site.new/"
rm -rf "$site"
mv "$site.new" "$site"
echo "web-build: $site"
