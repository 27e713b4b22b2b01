#!/usr/bin/env bash
# Sets up, builds and runs every test. With "asan" as argument, does so in the
# AddressSanitizer + UndefinedBehaviorSanitizer build; with "fuzz", builds the libFuzzer
# targets with clang and runs each for a bounded number of inputs (fuzz/README.md); with
# "arm64", cross-builds for arm64 and runs the tests under qemu-user (scripts/setup-arm64.sh
# installs what that needs; the content is the default build's, baked first); with "web",
# builds the page with emscripten and tests it in headless Chromium (scripts/setup-web.sh
# installs what that needs; the content and the desktop program for the picture comparison are
# the default build's).
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"
if [ "$preset" = web ]; then
  bash scripts/setup.sh
  bash scripts/setup-web.sh
  source scripts/web-env.sh
  if ! web_tools_present; then
    echo "test: web skipped: emscripten, chromium or stb's headers are missing (scripts/setup-web.sh installs them)"
    exit 0
  fi
  cmake --preset default
  cmake --build --preset default -j "$(nproc)" --target brontail-assets brontail-desktop
  cmake --preset web
  cmake --build --preset web -j "$(nproc)"
  exec /usr/bin/python3 tests/web/page_test.py build/web/web build/default/desktop/brontail-desktop \
    build/web/page-report.txt
fi
bash scripts/setup.sh
if [ "$preset" = arm64 ]; then
  bash scripts/setup-arm64.sh
  cmake --preset default
  cmake --build --preset default -j "$(nproc)" --target brontail-assets
fi
cmake --preset "$preset"
cmake --build --preset "$preset" -j "$(nproc)"
ctest --preset "$preset" -j "$(nproc)"
