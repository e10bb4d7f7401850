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
# The page's modules as one, which the browser fetches and evaluates at
# once instead of a level of imports at a time (Debian's esbuild).
esbuild "$root/web/site/app.js" --bundle --format=esm --log-level=warning --outfile="$site.new/app.js" --allow-overwrite
find "$site.new" -maxdepth 1 -name '*.js' ! -name app.js ! -name sw.js -delete
cp "$build/web-engine/hakohige.js" "$build/web-engine/hakohige.wasm" "$workbook" "$site.new/"
# The layout table and the form's first view, which are the engine's fixed
# data, into the page, so that the form shows before the engine has started;
# "<" escaped, so that no text of it can end the script element.
node --no-experimental-fetch - "$site.new" <<'EOF_FIRST_VIEW'
const fs = require('fs');
const path = require('path');
const site = path.resolve(process.argv[2]);
require(path.join(site, 'hakohige.js'))().then((engine) => {
  const answer = (name) => JSON.parse(engine.ccall(name, 'string', [], []));
  const first = JSON.stringify({ layout: answer('hk_layout'), view: answer('hk_form_load') }).replace(/</g, '\\u003c');
  const page = path.join(site, 'index.html');
  const placeholder = '<script type="application/json" id="first-view">{}</script>';
  const html = fs.readFileSync(page, 'utf8');
  if (!html.includes(placeholder)) throw new Error('index.html has no place for the first view');
  fs.writeFileSync(page, html.replace(placeholder, () => `<script type="application/json" id="first-view">${first}</script>`));
});
EOF_FIRST_VIEW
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
# The icons an installed app and an iPad's home screen ask for, drawn from
# the same SVG: 192 and 512 px, a maskable one whose drawing keeps inside
# the circle a launcher may cut it to (of 80 % of its width), on the icon's own
# blue to the edges, and apple-touch-icon.png at 180 px.
python3 - "$icons/hakohige.svg" "$site.new/icon-maskable.svg" <<'EOF_MASKABLE'
import re, sys
from pathlib import Path
svg = Path(sys.argv[1]).read_text(encoding="utf-8")
inner = svg[svg.index(">", svg.index("<svg")) + 1:svg.rindex("</svg>")]
back = re.search(r'<rect [^>]*fill="(#[0-9a-fA-F]{6})"', inner)[1]
Path(sys.argv[2]).write_text(
    '<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">'
    f'<rect width="256" height="256" fill="{back}"/>'
    f'<g transform="translate(32 32) scale(0.75)">{inner}</g></svg>\n', encoding="utf-8")
EOF_MASKABLE
for size in 192 512; do
  rsvg-convert -w "$size" -h "$size" "$icons/hakohige.svg" -o "$site.new/icon-$size.png"
done
rsvg-convert -w 512 -h 512 "$site.new/icon-maskable.svg" -o "$site.new/icon-maskable-512.png"
rsvg-convert -w 180 -h 180 "$site.new/icon-maskable.svg" -o "$site.new/apple-touch-icon.png"
rm "$site.new/icon-maskable.svg"
rm -rf "$site"
mv "$site.new" "$site"
echo "web-build: $site (C libraries: $(paste -sd, "$build/web-deps/versions" | sed 's/,/, /g'))" >&2
