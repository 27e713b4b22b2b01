#!/usr/bin/env bash
# Installs, from Debian's packages only, what the Android compile check
# (scripts/check-android.sh, docs/ANDROID.md section 11) reads besides what scripts/setup.sh
# installs (clang, the JDK's jni.h, the FreeType and GL ES headers): the NDK's headers that
# Debian ships, android-platform-frameworks-native-headers (android/asset_manager.h,
# choreographer.h, input.h, native_window_jni.h, ...) and android-liblog-dev (android/log.h).
# Also where no package can be installed (no network, no sudo) it stops with one line and
# exit 0: the check then skips itself. Safe to run again: packages present are skipped.
set -euo pipefail

packages=(android-platform-frameworks-native-headers android-liblog-dev)

missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null; then
    echo "setup-android-check: not root and no sudo: ${missing[*]} not installed"
    exit 0
  fi
  sudo_cmd=(sudo)
fi
echo "setup-android-check: installing ${missing[*]}"
if ! { "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q &&
       "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"; }; then
  echo "setup-android-check: ${missing[*]} could not be installed"
fi
