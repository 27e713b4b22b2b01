#!/usr/bin/env bash
# Installs what the page (the web build) and its browser test need, from Debian's packages
# only: emscripten (with its clang, lld and node), stb's headers (the page's image and font
# readers: libpng and FreeType have no WebAssembly build here), Chromium for the test and
# Python's imaging library for its picture comparison. Safe to run again.
set -euo pipefail

packages=(emscripten libstb-dev chromium python3-pil)

missing=()
for p in "${packages[@]}"; do
  [ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null)" = "install ok installed" ] || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
echo "setup-web: installing ${missing[*]}"
"${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
"${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
