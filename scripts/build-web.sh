#!/usr/bin/env bash
# Builds the page into FOLDER/web (build-web by default): the core in WebAssembly with Debian's
# emscripten, and the page's static files beside it.
set -euo pipefail
cd "$(dirname "$0")/.."
folder=${1:-build-web}
# emscripten's JavaScript optimizer needs acorn, which Debian installs outside node's own path.
export NODE_PATH=/usr/share/nodejs
if [ ! -d web/node_modules/fflate ]; then
  echo "build-web.sh: web/node_modules is missing; bash scripts/setup.sh installs it" >&2
  exit 1
fi
# The Arduino library's zip, which only a native build makes (it needs velbrin-cli), is offered for
# download by the page when there is one: ARDUINO_ZIP names it, or the build folder's is taken.
arduino_zip=${ARDUINO_ZIP:-$(ls build/packaging/arduino/velbrin-arduino-*.zip 2>/dev/null | tail -n 1 || true)}
emcmake cmake -S . -B "$folder" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DVELBRIN_ARDUINO_ZIP="${arduino_zip:+$(realpath "$arduino_zip")}" >/dev/null
cmake --build "$folder" --target web -j "$(nproc)"
