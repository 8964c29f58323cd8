#!/usr/bin/env bash
# Sets up, builds and starts moxtn in the per-user start directory (~/moxtn).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
# The program's path is made absolute before the script changes folder.
program="$(cd "${MOXTN_BUILD_DIR:-$root/build}" && pwd)/bin/moxtn"
start="${MOXTN_HOME:-$HOME/moxtn}"
mkdir -p "$start"
cd "$start"
# The help files are read from the start directory; the program also puts
# them there on its first start.
for help in htmain.rtf hthdgs.rtf; do
  [ -e "$help" ] || cp "$root/frame/help/$help" .
done
exec "$program" "$@"
