#!/usr/bin/env bash
# Sets up, builds and runs every test. With "asan" as argument, does so in the
# AddressSanitizer + UndefinedBehaviorSanitizer build; with "fuzz", builds the libFuzzer
# targets with clang and runs each for a bounded number of inputs (fuzz/README.md); with
# "arm64", cross-builds for arm64 and runs the tests under qemu-user (scripts/setup-arm64.sh
# installs what that needs; the content is the default build's, baked first).
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"
bash scripts/setup.sh
if [ "$preset" = arm64 ]; then
  bash scripts/setup-arm64.sh
  cmake --preset default
  cmake --build --preset default -j "$(nproc)" --target brontail-assets
fi
cmake --preset "$preset"
cmake --build --preset "$preset" -j "$(nproc)"
ctest --preset "$preset" -j "$(nproc)"
