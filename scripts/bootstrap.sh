#!/usr/bin/env bash
# Shared set-up of ./run and ./test: installs the missing Debian packages and
# configures and builds the project. Sourced, not run.

HAKOHIGE_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# Build and run-time packages; ./test adds the ones only tests need.
HAKOHIGE_PACKAGES=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-svg-dev qt6-qpa-plugins libqt6svg6 qt6-translations-l10n
  zlib1g-dev libdeflate-dev libexpat1-dev libqrencode-dev libxlsxwriter-dev libfast-float-dev libfmt-dev
  fonts-ipafont-gothic
)
HAKOHIGE_TEST_PACKAGES=(
  libgtest-dev libgmock-dev libbenchmark-dev libzip-dev
  xvfb xauth clang libclang-rt-dev
  poppler-utils desktop-file-utils appstream dpkg-dev file imagemagick x11-utils
  python3 time zbar-tools
)
# The browser edition: the WebAssembly compiler, dpkg-dev to fetch the C
# libraries' sources, rsvg-convert for the app's icons, esbuild to bundle the
# page's modules, and for the page's
# tests the three engines with their drivers (Firefox's is built in, spoken
# over python3-websockets; WebKitGTK runs under Xvfb).
HAKOHIGE_WEB_PACKAGES=(emscripten dpkg-dev python3 librsvg2-bin esbuild)
HAKOHIGE_WEB_TEST_PACKAGES=(chromium chromium-driver python3-selenium
  webkit2gtk-driver firefox-esr python3-websockets xvfb xauth)

# Everything the set-up says goes to standard error: standard output is the
# program's (./run --summary > out.tsv). Bold only on a terminal.
hakohige_step() {
  if [ -t 2 ]; then printf '\n\033[1m==> %s\033[0m\n' "$*" >&2; else printf '\n==> %s\n' "$*" >&2; fi
}

hakohige_install_packages() {
  local missing=() pkg
  for pkg in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$pkg")
    fi
  done
  if [ ${#missing[@]} -eq 0 ]; then
    hakohige_step "Debian packages: all present"
    return 0
  fi
  hakohige_step "Installing Debian packages: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  # Unattended upgrades may hold the dpkg lock for a while: wait for it.
  local apt=(apt-get -o DPkg::Lock::Timeout=600)
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive "${apt[@]}" update -q >&2
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive "${apt[@]}" install -y -q --no-install-recommends "${missing[@]}" >&2
}

# hakohige_build BUILD_DIR [cmake options...]
hakohige_build() {
  local dir="$1"; shift
  hakohige_step "Configuring $dir"
  cmake -S "$HAKOHIGE_ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
  hakohige_step "Building $dir"
  cmake --build "$dir" --parallel "$(nproc)" >&2
}
