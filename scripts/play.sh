#!/usr/bin/env bash
# Sets up, builds and runs the game. With a display it opens the desktop window
# (brontail-desktop); without one, or with --headless first, it runs the headless driver on its
# demo script. Further arguments go to the program that runs.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)"

mode=auto
case "${1:-}" in
  --headless) mode=headless; shift ;;
  --desktop) mode=desktop; shift ;;
esac
if [ "$mode" = auto ]; then
  if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then mode=desktop; else mode=headless; fi
fi
if [ "$mode" = desktop ]; then
  exec build/default/desktop/brontail-desktop "$@"
fi
exec build/default/tools/driver/brontail-driver "$@"
