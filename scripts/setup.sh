#!/usr/bin/env bash
# Installs what the build, the tests and the game need, from Debian's packages only.
# Safe to run again: packages already present are skipped. `--check` only lists the missing ones.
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

# Whether package $1 is installed for this machine's own architecture (or for all). On a
# multi-arch machine (arm64 libraries beside the amd64 ones) a bare name has several instances,
# which `dpkg -s` refuses as ambiguous; the instances are listed and the native one looked for.
native=$(dpkg --print-architecture)
installed() {
  dpkg-query -W -f='${Architecture} ${db:Status-Abbrev}\n' "$1" 2>/dev/null |
    grep -Eq "^($native|all) ii"
}

missing=()
for p in "${packages[@]}"; do
  installed "$p" || missing+=("$p")
done
if [ "${1:-}" = --check ]; then
  # Only says what is missing: one package a line, exit status 1 when any is.
  if [ ${#missing[@]} -ne 0 ]; then printf '%s\n' "${missing[@]}"; exit 1; fi
  exit 0
fi
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
echo "setup: installing ${missing[*]}"
"${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
"${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
