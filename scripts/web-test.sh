#!/usr/bin/env bash
# Runs the browser edition's tests against BUILD_DIR (the desktop build with
# the site in BUILD_DIR/web, see web-build.sh): the engine in Node, then the
# page in headless Chromium, on a desktop and on emulated phones and
# tablets, and its main path in WebKitGTK and Firefox ESR; or only one of them, as CTest runs them (the tests labelled web:
# ctest -L web). Screenshots and the printed PDF land in
# BUILD_DIR/web-test/.
# Usage: web-test.sh BUILD_DIR [engine|page]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:?usage: web-test.sh BUILD_DIR [engine|page]}" && pwd)"
part="${2:-}"
if [ ! -f "$build/web/index.html" ] || [ ! -f "$build/web-engine/hakohige.js" ]; then
  echo "web-test: no browser edition in $build/web; build it with scripts/web-build.sh $build"
  # Skipped under CTest, a failure when asked for by name.
  [ -n "$part" ] && exit 77
  exit 1
fi
if [ -z "$part" ] || [ "$part" = engine ]; then
  # Node 20 would fetch the .wasm over the network API; the engine reads it as a file.
  HAKOHIGE_WEB_SITE="$build/web" HAKOHIGE_WEB_ENGINE="$build/web-engine" HAKOHIGE_CASES="$build/tests/cases" \
    node --no-experimental-fetch --test "$root/tests/web/"
fi
if [ -z "$part" ] || [ "$part" = page ]; then
  /usr/bin/python3 "$root/tests/web/page_test.py" "$build"
  /usr/bin/python3 "$root/tests/web/devices_test.py" "$build"
  /usr/bin/python3 "$root/tests/web/presentation_test.py" "$build"
  /usr/bin/python3 "$root/tests/web/share_test.py" "$build"
  # The main path in Chromium, WebKitGTK and Firefox ESR; WebKitGTK wants a display.
  if [ -n "${DISPLAY:-}" ]; then
    /usr/bin/python3 "$root/tests/web/engines_test.py" "$build"
  else
    xvfb-run -a -s '-screen 0 1920x1080x24' /usr/bin/python3 "$root/tests/web/engines_test.py" "$build"
  fi
fi
