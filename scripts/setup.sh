#!/usr/bin/env bash
# Installs what the build, the tests and the game need, from Debian's packages only.
# Safe to run again: packages already present are skipped.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang-format
  clang libclang-rt-dev
  libfreetype-dev libpng-dev zlib1g-dev libcairo2-dev libfontconfig-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  openjdk-17-jdk-headless
  libsdl2-dev libsdl2-mixer-dev
  fonts-bebas-neue fonts-comfortaa fonts-dejavu-core
  xvfb xdotool imagemagick openbox
  libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri
  android-platform-frameworks-native-headers
  python3 python3-matplotlib
)

missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
echo "setup: installing ${missing[*]}"
"${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
"${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
