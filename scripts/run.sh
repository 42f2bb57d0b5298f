#!/usr/bin/env bash
# Installs what running Velbrin needs, builds the dialog and opens it. Without a display
# it installs and builds the command line alone, converts the bundled clip with the dialog's
# default settings and says where the outputs are. The tests, the benchmarks and their packages
# are the test command's (scripts/test.sh).
set -euo pipefail
cd "$(dirname "$0")/.."

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  with_dialog=ON
  bash scripts/setup.sh run
else
  with_dialog=OFF
  bash scripts/setup.sh cli
fi

# A folder made here holds the programs alone, optimized as the test command's build but without
# its debugging information (a third of the build) and with the shared headers precompiled (a
# third of the rest): a fresh machine has no compiler cache. One the test command made keeps its
# tests and its build type.
options=()
if [ ! -f build/CMakeCache.txt ]; then
  options=(-DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG"
    "-DCMAKE_C_FLAGS_RELEASE=-O2 -DNDEBUG" -DVELBRIN_PRECOMPILE_HEADERS=ON
    -DVELBRIN_BUILD_TESTS=OFF -DVELBRIN_BUILD_BENCH=OFF -DVELBRIN_BUILD_UI=$with_dialog)
elif [ $with_dialog = ON ]; then
  options=(-DVELBRIN_BUILD_UI=ON)
fi
if [ ${#options[@]} -gt 0 ]; then
  cmake -S . -B build -G Ninja "${options[@]}" >/dev/null
fi

# The dialog alone, which is what opens: the command line would add a third to the build.
if [ $with_dialog = ON ]; then
  cmake --build build -j "$(nproc)" --target velbrin
  echo "The command line builds with: cmake --build build --target velbrin-cli"
  exec build/app/velbrin "$@"
fi

cmake --build build -j "$(nproc)" --target velbrin-cli
out=out/hello
mkdir -p "$out"
echo "No display: converting examples/hello.wav with the default settings."
build/cli/velbrin-cli --dir "$out" examples/hello.wav
echo "Outputs in $(pwd)/$out:"
ls -l "$out"
