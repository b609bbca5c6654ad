#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test, then the cipher's tests
# once more from a Release build, in build-release/.
#   SANITIZE=1 ./test.sh   the whole suite built with AddressSanitizer and
#                          UndefinedBehaviorSanitizer, in build-sanitize/
# In CI (CI=true) the normal suite runs first, then the sanitized one, then every
# fuzz target of fuzz/ for a short while.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
source scripts/env.sh
export QT_QPA_PLATFORM=offscreen

# build_and_test FOLDER CMAKE-OPTIONS... -- CTEST-OPTIONS...
# With TARGET set only that target is built, and with UNDER only the tests of that
# source folder run.
build_and_test() {
  local build="$1"
  shift
  local configure=()
  while [ $# -gt 0 ] && [ "$1" != -- ]; do
    configure+=("$1")
    shift
  done
  shift || true
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${configure[@]}" >/dev/null
  cmake --build "$build" ${TARGET:+--target "$TARGET"}
  ctest --test-dir "$build/${UNDER:-}" --output-on-failure -j"$(nproc)" --timeout 900 "$@"
}

sanitized_suite() {
  (
    source scripts/sanitizers.sh
    # The stack-wipe checks of the portable cipher paths look at the stack of the
    # code as it ships; the instrumented build leaves copies there of its own.
    build_and_test build-sanitize -DTOVIK_SANITIZE=ON -- \
      -E 'StackAfter\.HoldsNoTraceOfTheSecrets/.*Portable'
  )
}

# The cipher wipes its secrets at every optimisation level: its tests also run from a
# Release build (-O3), where the compiler keeps more copies of its own.
release_cipher_tests() {
  TARGET=tovik_cipher_tests UNDER=shell/cipher \
    build_and_test build-release -DCMAKE_BUILD_TYPE=Release
}

if [ "${SANITIZE:-0}" = 1 ]; then
  sanitized_suite
  exit
fi
build_and_test build
release_cipher_tests
if [ "${CI:-}" = true ]; then
  sanitized_suite
  for target in $(ls fuzz/corpus); do
    scripts/fuzz.sh "$target" 20
  done
fi
