#!/usr/bin/env bash
# fuzz-briefly.sh TARGET SECONDS SEED...
# Builds the libFuzzer target TARGET with clang in its own build folder
# (build-fuzz, or $HAKOHIGE_FUZZ_BUILD) and runs it for SECONDS, starting
# from the SEED files and folders. Exits non-zero on a finding, whose input
# is kept in the build folder's fuzz-findings/. Without clang it says so and
# exits 0. Each fuzz target runs with one line of this in ./test.
set -euo pipefail

if [ $# -lt 3 ]; then
  echo "usage: $0 TARGET SECONDS SEED..." >&2
  exit 2
fi
target="$1"
seconds="$2"
shift 2
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${HAKOHIGE_FUZZ_BUILD:-$root/build-fuzz}"

if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz-briefly: no clang++, so $target is not fuzzed (install clang and libclang-rt-dev)"
  exit 0
fi

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DHAKOHIGE_FUZZ=ON >/dev/null
cmake --build "$build" --target "$target" --parallel "$(nproc)"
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
