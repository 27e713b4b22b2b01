#!/usr/bin/env bash
# Sets up, builds and runs every test. With "asan" as argument, does so in the
# AddressSanitizer + UndefinedBehaviorSanitizer build; with "fuzz", builds the libFuzzer
# targets with clang and runs each for a bounded number of inputs (fuzz/README.md).
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"
bash scripts/setup.sh
cmake --preset "$preset"
cmake --build --preset "$preset" -j "$(nproc)"
ctest --preset "$preset" -j "$(nproc)"
