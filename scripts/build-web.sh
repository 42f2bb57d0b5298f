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
emcmake cmake -S . -B "$folder" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$folder" --target web -j "$(nproc)"
