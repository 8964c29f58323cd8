#!/usr/bin/env bash
# Crash consistency at length: for every writer of the programs (a match with
# its games lists, the teams list and a roster, the settings groups, a season
# file, a career capture with its settings, the divisions files, the schedule
# legend, a report, the team site), children that save in a loop are killed
# at random moments, KILLS times each, and every file is checked after each
# kill (see tests/crash/crash_consistency.cpp).
#
#   tools/crash_test.sh [KILLS [SEED]]      (default: 1000 kills, a random seed)
#
# Builds the test program into build/ (or MOXTN_BUILD_DIR) first. Prints the
# figures per writer; fails when a file was broken or mixed or a temporary file
# was left, or a file saved is in no list of its folder's own files.
# WRITER=<name> runs one writer only.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${MOXTN_BUILD_DIR:-$root/build}"
kills="${1:-1000}"
seed="${2:-$RANDOM$RANDOM}"
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" -j "${JOBS:-3}" --target crash_consistency >/dev/null
echo "kills per writer: $kills, seed: $seed"
args=(--kills "$kills" --seed "$seed")
if [ -n "${WRITER:-}" ]; then args+=(--writer "$WRITER"); fi
exec "$build/bin/crash_consistency" "${args[@]}"
