#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only when some are missing.
set -euo pipefail
pkgs=(g++ cmake make pkg-config qt6-base-dev libgl1-mesa-dev libexpat1-dev libjpeg62-turbo-dev libpng-dev
      zlib1g-dev libsodium-dev googletest libgtest-dev libgmock-dev libbenchmark-dev fonts-liberation
      poppler-utils xvfb xauth chromium-headless-shell desktop-file-utils)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
