#!/usr/bin/env bash
# Builds one fuzz target of fuzz/ with clang, libFuzzer and the sanitizers, and runs it
# for SECONDS seconds on a working copy of its seed corpus (fuzz/corpus/TARGET/).
#   scripts/fuzz.sh TARGET SECONDS    scripts/fuzz.sh   (lists the targets)
# Crashing inputs land in build-fuzz/crashes/TARGET/; add each one, once fixed, to the seeds.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
if [ $# -ne 2 ]; then
  echo "usage: scripts/fuzz.sh TARGET SECONDS; targets: $(ls "$root/fuzz/corpus" | tr '\n' ' ')" >&2
  exit 2
fi
target="$1"
seconds="$2"
if [ ! -d "$root/fuzz/corpus/$target" ]; then
  echo "no fuzz target $target" >&2
  exit 2
fi
source "$root/scripts/env.sh"
source "$root/scripts/sanitizers.sh"
build="$root/build-fuzz"
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ -DTOVIK_FUZZ=ON ${FUZZ_CMAKE_ARGS:-} >/dev/null
fi
cmake --build "$build" --target "fuzz_$target"
work="$build/corpus/$target"
crashes="$build/crashes/$target"
mkdir -p "$work" "$crashes"
"$build/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
  -print_final_stats=1 -artifact_prefix="$crashes/" "$work" "$root/fuzz/corpus/$target"
