#!/usr/bin/env bash
# Configures and builds the whole project into ./build (Release with debug info).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${MOXTN_BUILD_DIR:-$root/build}"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMOXTN_WERROR=ON >/dev/null
cmake --build "$build" -j "$(nproc)"
