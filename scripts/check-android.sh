#!/usr/bin/env bash
# The Android compile check: every source of libbrontail.so, the Android-only ones included
# (the APK reader, the liblog sink), compiled by clang for an arm64 phone at the minimum API
# level (`--target=aarch64-linux-android<API>`, so __ANDROID__ and __ANDROID_API__ are set as
# the NDK sets them) against the NDK's headers that Debian ships (android/asset_manager.h,
# android/log.h, ...), with the project's warnings as errors. Syntax and semantics only
# (-fsyntax-only): there is no Bionic sysroot here, so nothing is linked or generated. The C
# and C++ library headers are the host's glibc and libstdc++ (scripts/android-check says how
# they are made to read as arm64's LP64); docs/ANDROID.md says what this does not check.
# Skipped with one line where clang or the Debian headers are missing
# (scripts/setup-android-check.sh installs them).
set -euo pipefail
cd "$(dirname "$0")/.."
api="${BRONTAIL_ANDROID_API:-21}"
ndk_headers="${BRONTAIL_NDK_HEADERS:-/usr/include/android}"  # where Debian puts them
java_home="${JAVA_HOME:-/usr/lib/jvm/java-17-openjdk-amd64}"
if ! command -v clang++ >/dev/null || [ ! -f "$ndk_headers/android/asset_manager_jni.h" ] ||
   [ ! -f "$ndk_headers/android/log.h" ] || [ ! -f "$java_home/include/jni.h" ]; then
  echo "android check skipped: needs clang, the JDK's jni.h and Debian's android-platform-frameworks-native-headers and android-liblog-dev (scripts/setup-android-check.sh)"
  exit 0
fi
cxx_version="$(ls /usr/include/c++ | sort -V | tail -1)"
multiarch="$(gcc -print-multiarch)"
flags=(
  --target="aarch64-linux-android$api" -std=c++20 -fsyntax-only
  -Wall -Wextra -Wpedantic -Wformat -Werror=format-security -Werror
  -nostdinc++ -include scripts/android-check/bionic-compat.h
  -isystem scripts/android-check/include
  -isystem "/usr/include/c++/$cxx_version" -isystem "/usr/include/$multiarch/c++/$cxx_version"
  -isystem "$ndk_headers" -isystem "$java_home/include" -isystem "$java_home/include/linux"
  -isystem /usr/include/freetype2 -isystem "/usr/include/$multiarch"
  -I .
)
# The library's folders, as CMakeLists.txt and android/CMakeLists.txt gather them (engine/web
# holds the web build's stb codecs, which a native build leaves out).
sources=$(find engine kit app run world runui menus platform autopilot gles android -name '*.cpp' \
            -not -path 'engine/web/*' | sort)
count=$(echo "$sources" | wc -l)
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
if ! echo "$sources" | xargs -P "$(nproc)" -n 8 clang++ "${flags[@]}" >"$log" 2>&1; then
  cat "$log"
  echo "android check: FAILED (clang --target=aarch64-linux-android$api, warnings as errors)"
  exit 1
fi
echo "android check: $count sources compile for aarch64-linux-android$api with clang, no warnings"
