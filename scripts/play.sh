#!/usr/bin/env bash
# Sets up, builds and runs the game. With a display it opens the desktop window
# (brontail-desktop); without one, or with --headless first, it runs the headless driver on its
# demo script. Further arguments go to the program that runs.
# Only what playing needs is built (the content, the driver and the desktop program), not the
# tests or the benchmarks.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
if [ "${1:-}" = --web ]; then
  # The page: built with emscripten and served here; open the address it prints.
  shift
  bash scripts/setup-web.sh
  source scripts/web-env.sh
  cmake --preset default >/dev/null
  cmake --build --preset default -j "$(nproc)" --target brontail-assets
  cmake --preset web >/dev/null
  cmake --build --preset web -j "$(nproc)"
  port="${1:-8080}"
  echo "play: the page is at http://127.0.0.1:$port/ (Ctrl-C stops the server)"
  exec /usr/bin/python3 -m http.server "$port" --bind 127.0.0.1 --directory build/web/web
fi
cmake --preset default >/dev/null

mode=auto
case "${1:-}" in
  --headless) mode=headless; shift ;;
  --desktop) mode=desktop; shift ;;
esac
if [ "$mode" = auto ]; then
  if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then mode=desktop; else mode=headless; fi
fi
driver=build/default/tools/driver/brontail-driver
desktop=build/default/desktop/brontail-desktop
targets=(brontail-assets brontail-driver)
program=$driver
if [ "$mode" = desktop ]; then
  targets+=(brontail-desktop)
  program=$desktop
fi
if [ ! -x "$program" ]; then
  echo "play: building the game; the first build takes a few minutes" >&2
fi
cmake --build --preset default -j "$(nproc)" --target "${targets[@]}"
exec "$program" "$@"
