#!/usr/bin/env bash
# Builds the C libraries the engine needs (zlib, expat, libzip) for
# WebAssembly from Debian's own source packages, into DEPS_DIR/prefix.
# Each library is built once: a stamp naming its source version marks it
# done, so a second run does nothing. Needs emscripten and dpkg-dev.
# Usage: web-deps.sh DEPS_DIR
set -euo pipefail
deps="${1:?usage: web-deps.sh DEPS_DIR}"
mkdir -p "$deps"
deps="$(cd "$deps" && pwd)"
prefix="$deps/prefix"
export NODE_PATH=/usr/share/nodejs
jobs="$(nproc)"

sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)

# The source archive beside each binary one, from the same mirror and suites.
ensure_deb_src() {
  if apt-cache showsrc zlib 2>/dev/null | grep '^Package:' >/dev/null; then return 0; fi
  local base=/etc/apt/sources.list.d/hakohige-deb-src
  echo "web-deps: adding the source archive beside the binary one ($base.*)"
  local file stanzas=""
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] || continue
    # Stanzas of binary packages become stanzas of their sources.
    stanzas+="$(awk 'BEGIN { RS = ""; ORS = "\n\n" }
      /(^|\n)Types:[^\n]*deb( |\n|$)/ { sub(/Types:[^\n]*/, "Types: deb-src"); print }' "$file")"$'\n'
  done
  if [ -n "${stanzas//[$'\n']/}" ]; then printf '%s' "$stanzas" | "${sudo[@]}" tee "$base.sources" >/dev/null; fi
  if [ -f /etc/apt/sources.list ] && grep -q '^deb ' /etc/apt/sources.list; then
    sed -n 's/^deb /deb-src /p' /etc/apt/sources.list | "${sudo[@]}" tee "$base.list" >/dev/null
  fi
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q >/dev/null
}

# The binary package of each library on the desktop, whose source is tried first.
declare -A desktop_binary=([zlib]=zlib1g [expat]=libexpat1 [libzip]=libzip4)

# source_versions PACKAGE: the desktop's version, then the archive's, newest first.
source_versions() {
  local package="$1"
  dpkg-query -W -f='${source:Version}\n' "${desktop_binary[$package]}" 2>/dev/null || true
  apt-cache showsrc "$package" | awk '/^Version:/ { print $2 }' | sort -u -V -r
}

# fetch PACKAGE: unpacks the source package under $deps/src and prints its
# folder. A mirror may lack some versions; the next one is tried.
fetch() {
  local package="$1" version folder
  mkdir -p "$deps/src"
  folder="$(find "$deps/src" -mindepth 2 -maxdepth 2 -name .hakohige-version -path "*/$package-*" -printf '%h\n' | head -1)"
  if [ -n "$folder" ]; then echo "$folder"; return 0; fi
  for version in $(source_versions "$package" | awk '!seen[$0]++'); do
    local work="$deps/src/$package.$$"
    rm -rf "$work" && mkdir -p "$work"
    if (cd "$work" && apt-get source -q "$package=$version" >/dev/null 2>&1); then
      folder="$(find "$work" -mindepth 1 -maxdepth 1 -type d | head -1)"
      mv "$folder" "$deps/src/" && rm -rf "$work"
      folder="$deps/src/$(basename "$folder")"
      echo "$package $version" >"$folder/.hakohige-version"
      echo "$folder"
      return 0
    fi
    rm -rf "$work"
  done
  echo "web-deps: no source of $package could be fetched" >&2
  exit 1
}

# Raised whenever a library's build options below change, so that it is
# built again.
recipe=3

# done_already NAME FOLDER: true when NAME was built from the source in FOLDER.
stamp_text() { echo "$(cat "$1/.hakohige-version") recipe $recipe"; }
done_already() { [ -f "$prefix/.built-$1" ] && [ "$(cat "$prefix/.built-$1")" = "$(stamp_text "$2")" ]; }
mark_done() { stamp_text "$2" >"$prefix/.built-$1"; }

# Each step joined with &&: errexit does not hold inside a function that an
# if tests.
build_zlib() {
  local src="$1"
  # Debian's zlib source has no win32/ folder, which its CMake file wants.
  (cd "$src" && emconfigure ./configure --static --prefix="$prefix" &&
    emmake make -j"$jobs" libz.a && emmake make install) || return 1
  (cd "$src" && make distclean) || true
}

build_expat() {
  local src="$1" build="$deps/build/expat"
  # A patch in Debian's source tests XML_DTD == 1; the reader refuses DTDs
  # anyway. A page has neither /dev/urandom nor getrandom: the hash salt
  # comes from the clock, and the reader's limits bound every part anyway.
  emcmake cmake -S "$src/expat" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_C_FLAGS=-DXML_POOR_ENTROPY \
    -DEXPAT_SHARED_LIBS=OFF -DEXPAT_BUILD_TOOLS=OFF -DEXPAT_BUILD_EXAMPLES=OFF -DEXPAT_BUILD_TESTS=OFF \
    -DEXPAT_BUILD_DOCS=OFF -DEXPAT_BUILD_FUZZERS=OFF -DEXPAT_DTD=OFF -DEXPAT_NS=ON -DEXPAT_DEV_URANDOM=OFF &&
    cmake --build "$build" --parallel "$jobs" && cmake --install "$build"
}

build_libzip() {
  local src="$1" build="$deps/build/libzip"
  # Its type-size checks fail under emscripten: wasm32 has a 64-bit off_t
  # and a 32-bit size_t. Only deflate is needed; no crypto back-end.
  emcmake cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF \
    -DZLIB_INCLUDE_DIR="$prefix/include" -DZLIB_LIBRARY="$prefix/lib/libz.a" \
    -DHAVE_SIZEOF_OFF_T=TRUE -DSIZEOF_OFF_T=8 -DHAVE_SIZEOF_SIZE_T=TRUE -DSIZEOF_SIZE_T=4 -Wno-dev \
    -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF -DENABLE_COMMONCRYPTO=OFF -DENABLE_GNUTLS=OFF \
    -DENABLE_MBEDTLS=OFF -DENABLE_OPENSSL=OFF -DENABLE_WINDOWS_CRYPTO=OFF \
    -DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_DOC=OFF &&
    cmake --build "$build" --parallel "$jobs" && cmake --install "$build"
}

mkdir -p "$prefix"
todo=()
for package in zlib expat libzip; do
  # Without a stamp for every library the sources are needed.
  grep -q " recipe $recipe\$" "$prefix/.built-$package" 2>/dev/null || todo+=("$package")
done
if [ ${#todo[@]} -eq 0 ]; then
  echo "web-deps: zlib, expat and libzip are built ($prefix)"
  exit 0
fi
ensure_deb_src
for package in zlib expat libzip; do
  src="$(fetch "$package")"
  if done_already "$package" "$src"; then continue; fi
  echo "web-deps: building $(cat "$src/.hakohige-version") for WebAssembly"
  log="$deps/build-$package.log"
  if ! "build_$package" "$src" >"$log" 2>&1; then
    tail -n 40 "$log" >&2
    echo "web-deps: building $package failed (log: $log)" >&2
    exit 1
  fi
  mark_done "$package" "$src"
done
echo "web-deps: built into $prefix"
