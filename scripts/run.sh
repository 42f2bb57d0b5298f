#!/usr/bin/env bash
# Installs what running Velbrin needs, builds the two programs and opens the dialog. Without a
# display it converts the bundled clip with the dialog's default settings instead and says where
# the outputs are. The tests, benchmarks and their packages are left to scripts/test.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh run

# A build folder made here has no tests; one the test command made keeps its settings.
if [ ! -f build/CMakeCache.txt ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELBRIN_BUILD_TESTS=OFF \
    -DVELBRIN_BUILD_BENCH=OFF >/dev/null
fi
cmake --build build -j "$(nproc)" --target velbrin velbrin-cli

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/app/velbrin "$@"
fi

out=out/hello
mkdir -p "$out"
echo "No display: converting examples/hello.wav with the default settings."
build/cli/velbrin-cli --dir "$out" examples/hello.wav
echo "Outputs in $(pwd)/$out:"
ls -l "$out"
