#!/usr/bin/env bash
# Runs the browser edition's tests against BUILD_DIR (the desktop build with
# the site in BUILD_DIR/web, see web-build.sh): the engine in Node, then the
# page in headless Chromium. Screenshots and the printed PDF land in
# BUILD_DIR/web-test/.
# Usage: web-test.sh BUILD_DIR
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:?usage: web-test.sh BUILD_DIR}" && pwd)"
# Node 20 would fetch the .wasm over the network API; the engine reads it as a file.
HAKOHIGE_WEB_SITE="$build/web" HAKOHIGE_WEB_ENGINE="$build/web-engine" HAKOHIGE_CASES="$build/tests/cases" \
  node --no-experimental-fetch --test "$root/tests/web/"
/usr/bin/python3 "$root/tests/web/page_test.py" "$build"
