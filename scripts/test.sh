#!/usr/bin/env bash
# Sets up, builds and runs every test (offscreen Qt, no display needed). Then
# builds the Qt-free test programs and the fuzz targets' corpus runs with
# AddressSanitizer and UndefinedBehaviorSanitizer (MOXTN_SANITIZE) into
# build-asan and runs them too; MOXTN_SANITIZE=0 skips that second build.
# Any failing test or sanitizer report fails the script.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
export QT_QPA_PLATFORM=offscreen
(cd "${MOXTN_BUILD_DIR:-$root/build}" && ctest --output-on-failure -j "$(nproc)")

if [ "${MOXTN_SANITIZE:-1}" != 0 ]; then
  asan="${MOXTN_ASAN_BUILD_DIR:-$root/build-asan}"
  cmake -S "$root" -B "$asan" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMOXTN_WERROR=ON -DMOXTN_SANITIZE=ON \
    -DMOXTN_BENCH=OFF >/dev/null
  cmake --build "$asan" -j "$(nproc)" --target moxtn_core_tests
  # A sanitizer report ends the program with an error, which fails its test.
  export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
  export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
  (cd "$asan" && ctest --output-on-failure -j "$(nproc)" -L core)
fi
