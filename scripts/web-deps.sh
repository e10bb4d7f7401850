#!/usr/bin/env bash
# Builds the C libraries the engine needs (zlib, expat, qrencode) for
# WebAssembly from Debian's own source packages, into DEPS_DIR/prefix, with
# the options their Debian packages are built with as far as WebAssembly
# allows. The versions the archive offers are tried newest first; one that
# cannot be fetched or does not build gives way to the next. The versions
# used are written to DEPS_DIR/versions and printed. Each library is built
# once: a stamp naming its source version and the recipe marks it done.
# Needs emscripten and dpkg-dev; adds a deb-src entry beside the binary
# archive's when apt has none.
#
# Usage: web-deps.sh [--newest] DEPS_DIR
#   --newest  only the newest source the archive offers will do, also where
#             an older one was built before: ./test's check that the next
#             patch of the archive still builds.
set -euo pipefail
newest_only=false
if [ "${1:-}" = --newest ]; then newest_only=true; shift; fi
deps="${1:?usage: web-deps.sh [--newest] DEPS_DIR}"
mkdir -p "$deps"
deps="$(cd "$deps" && pwd)"
prefix="$deps/prefix"
export NODE_PATH=/usr/share/nodejs
jobs="$(nproc)"
libraries=(zlib expat qrencode)

sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)

say() { echo "web-deps: $*" >&2; }

# The source archive beside each binary one, from the same mirror and suites.
ensure_deb_src() {
  if apt-cache showsrc zlib 2>/dev/null | grep '^Package:' >/dev/null; then return 0; fi
  local base=/etc/apt/sources.list.d/hakohige-deb-src
  say "adding the source archive beside the binary one ($base.*)"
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
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 update -q >/dev/null
}

# source_versions PACKAGE: the versions the archive offers, newest first.
source_versions() {
  apt-cache showsrc --only-source "$1" 2>/dev/null | awk '/^Version:/ { print $2 }' | sort -u -V -r
}

# fetch PACKAGE VERSION: unpacks that source package (once) and prints its
# folder. A version's folder is named after it: Debian revisions of one
# upstream version unpack to the same name.
fetch() {
  local package="$1" version="$2" into folder
  into="$deps/src/$package-${version//:/_}"
  folder="$(find "$into" -mindepth 1 -maxdepth 1 -type d 2>/dev/null | head -1)"
  if [ -n "$folder" ] && [ -f "$into/.fetched" ]; then echo "$folder"; return 0; fi
  rm -rf "$into" && mkdir -p "$into"
  if ! (cd "$into" && apt-get source -q --only-source "$package=$version") >"$into.log" 2>&1; then
    # A mirror that lacks the Debian part (debian.tar.xz) of a source may
    # still serve its upstream tarball, checked against the archive's
    # index as it came: that builds the same library without Debian's
    # packaging, and the log says so.
    local orig
    orig="$(find "$into" -maxdepth 1 -name "*.orig.tar.*" | head -1)"
    [ -n "$orig" ] && grep -q 'debian\.tar' "$into.log" || return 1
    tar -xf "$orig" -C "$into" || return 1
    say "$package $version: the mirror has no Debian part of the source; built from its upstream tarball"
  fi
  folder="$(find "$into" -mindepth 1 -maxdepth 1 -type d | head -1)"
  [ -n "$folder" ] || return 1
  touch "$into/.fetched"
  echo "$folder"
}

# debian_defines SOURCE: the -D options that debian/rules adds to CFLAGS
# for every architecture (outside its conditionals).
debian_defines() {
  awk '/^(ifeq|ifneq|ifdef|ifndef)[ (]/ { depth++ } /^endif/ { depth-- }
       depth == 0 && /^CFLAGS[ \t]*\+?=/ {
         for (i = 1; i <= NF; i++) if ($i ~ /^-D[A-Za-z_]/) printf "%s ", $i }' "$1/debian/rules" 2>/dev/null || true
}

# Raised whenever a library's build options below change, so that it is
# built again.
recipe=4

# Each step joined with &&: errexit does not hold inside a function that an
# if tests.
build_zlib() {
  local src="$1" flags
  flags="-O3 $(debian_defines "$src")"
  # Debian's zlib source has no win32/ folder, which its CMake file wants:
  # its own configure, as Debian uses, static only.
  (cd "$src" && CFLAGS="$flags" emconfigure ./configure --static --prefix="$prefix" &&
    emmake make -j"$jobs" libz.a && emmake make install) || return 1
  (cd "$src" && make distclean) || true
}

build_expat() {
  local src="$1" build="$deps/build/expat" flags config
  # As Debian's autotools build: DTD and namespaces on, XML_DTD and XML_NS
  # defined as 1 (its security patches test `XML_DTD == 1`; CMake's header
  # defines them empty), and the defines its rules add. The reader refuses
  # DTDs itself. A page has neither /dev/urandom nor getrandom: the hash salt
  # comes from the clock, and the reader's limits bound every part anyway.
  flags="-DXML_POOR_ENTROPY $(debian_defines "$src")"
  config="$build/expat_config.h"
  rm -rf "$build"
  emcmake cmake -S "$src/expat" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_C_FLAGS="$flags" \
    -DEXPAT_SHARED_LIBS=OFF -DEXPAT_BUILD_TOOLS=OFF -DEXPAT_BUILD_EXAMPLES=OFF -DEXPAT_BUILD_TESTS=OFF \
    -DEXPAT_BUILD_DOCS=OFF -DEXPAT_BUILD_FUZZERS=OFF -DEXPAT_DTD=ON -DEXPAT_NS=ON -DEXPAT_DEV_URANDOM=OFF &&
    sed -i -E 's/^#define (XML_DTD|XML_NS)[[:space:]]*$/#define \1 1/' "$config" &&
    grep -q '^#define XML_DTD 1$' "$config" && grep -q '^#define XML_NS 1$' "$config" &&
    cmake --build "$build" --parallel "$jobs" && cmake --install "$build"
}

build_qrencode() {
  local src="$1" build="$deps/build/qrencode"
  # The library alone, as libqrencode-dev has it: no command-line tool
  # (which needs libpng) and no tests. A page runs one thread: no mutex.
  rm -rf "$build"
  emcmake cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DBUILD_SHARED_LIBS=OFF -DWITH_TOOLS=NO -DWITH_TESTS=NO -DCMAKE_DISABLE_FIND_PACKAGE_Threads=ON -Wno-dev &&
    cmake --build "$build" --parallel "$jobs" && cmake --install "$build"
}

# first_error LOG: the first error in a build log, on one screen: the
# compiler's line with the few after it (the source line and the caret),
# paths shortened, long lines folded; without one, the log's last lines.
first_error() {
  local log="$1" at
  at="$(grep -n -m1 -E ': (fatal )?error:' "$log" | cut -d: -f1)"
  [ -n "$at" ] || at="$(grep -n -m1 -E 'CMake Error|configure: error|[Ee]rror:|\*\*\*' "$log" | cut -d: -f1)"
  if [ -n "$at" ]; then
    # Up to the next error, the build's own words, or six lines.
    awk -v at="$at" 'NR == at { print; next }
      NR > at && (NR > at + 5 || /error:|^FAILED:|^ninja:|^make/) { exit } NR > at { print }' "$log"
  else
    tail -n 8 "$log"
  fi | sed -e "s|$deps/src/||g" -e "s|$deps/||g" | fold -s -w 120 | head -n 12 | sed 's/^/    /'
}

stamp_text() { echo "$1 $2 recipe $recipe"; }
built_version() { sed -n "s/^$1 \(.*\) recipe $recipe\$/\1/p" "$prefix/.built-$1" 2>/dev/null; }

# try PACKAGE VERSION: fetches and builds that version; on failure says why.
try() {
  local package="$1" version="$2" src log
  if ! src="$(fetch "$package" "$version")"; then
    say "$package $version could not be fetched (log: $deps/src/$package-${version//:/_}.log)"
    return 1
  fi
  say "building $package $version for WebAssembly"
  log="$deps/build-$package.log"
  if ! "build_$package" "$src" >"$log" 2>&1; then
    say "$package $version does not build; its first error (whole log: $log):"
    first_error "$log" >&2
    return 1
  fi
  stamp_text "$package" "$version" >"$prefix/.built-$package"
}

mkdir -p "$prefix"
todo=()
for package in "${libraries[@]}"; do
  [ -n "$(built_version "$package")" ] || todo+=("$package")
done
if $newest_only || [ ${#todo[@]} -gt 0 ]; then ensure_deb_src; fi

# build PACKAGE: the newest version that builds (with --newest, the newest
# or nothing), unless one is built already.
build() {
  local package="$1" version versions
  mapfile -t versions < <(source_versions "$package")
  if $newest_only; then
    if [ ${#versions[@]} -eq 0 ]; then say "the archive offers no source of $package"; return 1; fi
    [ "$(built_version "$package")" = "${versions[0]}" ] && return 0
    try "$package" "${versions[0]}" && return 0
    say "$package ${versions[0]}, the newest source the archive offers, does not build for WebAssembly;" \
      "the recipe above (build_$package) needs mending (./run --web falls back to an older version)"
    return 1
  fi
  [ -n "$(built_version "$package")" ] && return 0
  for version in "${versions[@]}"; do
    try "$package" "$version" || continue
    if [ "$version" != "${versions[0]}" ]; then say "$package: built from $version, not from the newest ${versions[0]}"; fi
    return 0
  done
  say "no version of $package builds for WebAssembly (tried: ${versions[*]:-none, the archive offers no source})"
  return 1
}

# expat and qrencode, whose configuring takes longer, build beside zlib.
build expat & expat_pid=$!
build qrencode & qrencode_pid=$!
zlib_status=0 expat_status=0 qrencode_status=0
build zlib || zlib_status=$?
wait "$expat_pid" || expat_status=$?
wait "$qrencode_pid" || qrencode_status=$?
[ $zlib_status -eq 0 ] && [ $expat_status -eq 0 ] && [ $qrencode_status -eq 0 ] || exit 1

for package in "${libraries[@]}"; do echo "$package $(built_version "$package")"; done >"$deps/versions"
say "built into $prefix from $(paste -sd, "$deps/versions" | sed 's/,/, /g') (written to $deps/versions)"
