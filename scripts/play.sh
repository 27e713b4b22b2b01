#!/usr/bin/env bash
# Sets up, builds and runs the game: for now the
# headless driver on its demo script; any arguments go to the driver.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)"
exec build/default/tools/driver/brontail-driver "$@"
