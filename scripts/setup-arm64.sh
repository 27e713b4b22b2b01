#!/usr/bin/env bash
# Installs, from Debian's packages only, what the arm64 cross-build and its tests under
# qemu-user need (docs/ANDROID.md, "arm64"): the aarch64 cross compiler, qemu's user-mode
# emulator, and through multiarch the arm64 builds of the libraries the engine, the game and
# their tests link. Not run by scripts/setup.sh: CI runs the arm64 step only where this has been
# run. Safe to run again: packages already present are skipped.
set -euo pipefail

packages=(
  crossbuild-essential-arm64 g++-aarch64-linux-gnu
  qemu-user
  libfreetype-dev:arm64 libpng-dev:arm64 zlib1g-dev:arm64
  libgles-dev:arm64
  googletest libgtest-dev:arm64 libgmock-dev:arm64
)

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi

added_arch=0
if ! dpkg --print-foreign-architectures | grep -qx arm64; then
  "${sudo_cmd[@]}" dpkg --add-architecture arm64
  added_arch=1
fi

missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ] && [ $added_arch -eq 0 ]; then
  exit 0
fi

if [ ${#missing[@]} -gt 0 ]; then
  echo "setup-arm64: installing ${missing[*]}"
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
