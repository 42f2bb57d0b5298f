#!/usr/bin/env bash
# Installs what running Velbrin needs, builds the dialog and opens it. Without a display
# it installs and builds the command line alone, converts the bundled clip with the dialog's
# default settings and says where the outputs are. The tests, the benchmarks and their packages
# are the test command's (scripts/test.sh).
set -euo pipefail
cd "$(dirname "$0")/.."

with_dialog=OFF
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  with_dialog=ON
fi

# A folder made here holds the programs alone, optimized as the test command's build but without
# its debugging information (a third of the build) and with the shared headers precompiled (a
# third of the rest): a fresh machine has no compiler cache. One the test command made keeps its
# tests and its build type.
fresh_options=()
if [ ! -f build/CMakeCache.txt ]; then
  fresh_options=(-DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG"
    "-DCMAKE_C_FLAGS_RELEASE=-O2 -DNDEBUG" -DVELBRIN_PRECOMPILE_HEADERS=ON
    -DVELBRIN_BUILD_TESTS=OFF -DVELBRIN_BUILD_BENCH=OFF)
fi
configure() {
  cmake -S . -B build -G Ninja "${fresh_options[@]}" "$@" >/dev/null
}

if [ $with_dialog = ON ]; then
  # In a new folder the core, which needs no Qt, builds while the dialog's packages install, which
  # on a fresh machine takes about as long as the whole build: on one core, at the lowest priority,
  # so that the installation is not slowed.
  core_build=""
  if [ ${#fresh_options[@]} -gt 0 ]; then
    bash scripts/setup.sh cli
    configure -DVELBRIN_BUILD_UI=OFF
    echo "Building the core while the dialog's packages install (build/core-build.log)"
    nice -n 19 ninja -C build -j 1 velbrin_import velbrin_catalogues >build/core-build.log 2>&1 &
    core_build=$!
    trap 'kill "$core_build" 2>/dev/null || true' EXIT
  fi
  bash scripts/setup.sh run
  if [ -n "$core_build" ]; then
    if ! wait "$core_build"; then
      cat build/core-build.log >&2
      exit 1
    fi
    trap - EXIT
  fi
  configure -DVELBRIN_BUILD_UI=ON
  # The dialog alone, which is what opens: the command line would add a third to the build.
  cmake --build build -j "$(nproc)" --target velbrin
  echo "The command line builds with: cmake --build build --target velbrin-cli"
  exec build/app/velbrin "$@"
fi

bash scripts/setup.sh cli
if [ ${#fresh_options[@]} -gt 0 ]; then
  configure -DVELBRIN_BUILD_UI=OFF
fi
cmake --build build -j "$(nproc)" --target velbrin-cli
out=out/hello
mkdir -p "$out"
echo "No display: converting examples/hello.wav with the default settings."
build/cli/velbrin-cli --dir "$out" examples/hello.wav
echo "Outputs in $(pwd)/$out:"
ls -l "$out"
