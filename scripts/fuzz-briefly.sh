#!/usr/bin/env bash
# fuzz-briefly.sh TARGET SECONDS SEED...
# fuzz-briefly.sh --build
# Builds the libFuzzer targets with clang in their own build folder
# (build-fuzz, or $HAKOHIGE_FUZZ_BUILD), all of them at once on the one
# reader library they share, and runs TARGET for SECONDS, starting from the
# SEED files and folders; --build only builds. Runs of several targets may
# go side by side: the first builds, the others wait for it. Exits non-zero
# on a finding, whose input is kept in the build folder's fuzz-findings/.
# Without clang it says so and exits 0. ./test runs each fuzz target
# briefly this way.
set -euo pipefail

build_only=false
if [ "${1:-}" = --build ]; then
  build_only=true
elif [ $# -lt 3 ]; then
  echo "usage: $0 TARGET SECONDS SEED... | $0 --build" >&2
  exit 2
fi
target="${1:-}"
seconds="${2:-}"
shift $(($# < 2 ? $# : 2))
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${HAKOHIGE_FUZZ_BUILD:-$root/build-fuzz}"

if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz-briefly: no clang++, so nothing is fuzzed (install clang and libclang-rt-dev)"
  exit 0
fi

mkdir -p "$build"
(
  flock 9
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DHAKOHIGE_FUZZ=ON >/dev/null
  cmake --build "$build" --target hakohige_fuzz_targets --parallel "$(nproc)" >&2
) 9>"$build/.build-lock"
$build_only && exit 0
binary="$(find "$build" -type f -name "$target" -perm -u+x | head -n 1)"
if [ -z "$binary" ]; then
  echo "fuzz-briefly: $target was not built in $build" >&2
  exit 1
fi

# libFuzzer takes folders: the seeds are gathered into one, and what the run
# finds goes into a fresh one, so that every run starts from the same seeds.
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/seeds" "$work/found" "$build/fuzz-findings"
for seed in "$@"; do
  if [ -d "$seed" ]; then
    find "$seed" -maxdepth 1 -type f -exec cp {} "$work/seeds/" \;
  else
    cp "$seed" "$work/seeds/"
  fi
done

"$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
  -artifact_prefix="$build/fuzz-findings/$target-" "$work/found" "$work/seeds"
