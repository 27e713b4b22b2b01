#!/usr/bin/env bash
# Sets up, builds and runs the game. Without a display (or with --headless) it runs the
# headless driver on the demo script; any further arguments go to the driver.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)"
exec build/default/tools/brontail-driver "$@"
