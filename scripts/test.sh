#!/usr/bin/env bash
# Installs what the tests need, builds, and runs every test: the regular build and the web page,
# then the suite again under AddressSanitizer and UndefinedBehaviorSanitizer (but for the firmware
# run in its simulators, labelled "simulator"), and the tests labelled "threads" under
# ThreadSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
# Each part says how long it took, as CI's budget is for the whole.
part_start=$SECONDS
part_done() {
  echo "test.sh: $1 took $((SECONDS - part_start)) s"
  part_start=$SECONDS
}

bash scripts/setup.sh
part_done "the packages"

jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen

# The folder scripts/run.sh may have made without tests gets them, and each file compiled on its
# own again (a precompiled header would hide a missing include).
bash scripts/build.sh build -DVELBRIN_BUILD_TESTS=ON -DVELBRIN_BUILD_BENCH=ON -DVELBRIN_BUILD_UI=ON \
  -DVELBRIN_PRECOMPILE_HEADERS=OFF
ctest --test-dir build --output-on-failure -j "$jobs"
part_done "the build and its tests"

# The page: its WebAssembly build, then the page in headless chromium against the command line
# just built (its pure modules ran with ctest).
bash scripts/build-web.sh build-web
VELBRIN_CLI=build/cli/velbrin-cli /usr/bin/python3 tests/web/browser_test.py build-web/web
VELBRIN_CLI=build/cli/velbrin-cli /usr/bin/python3 tests/web/api_test.py build-web/web
part_done "the page"

bash scripts/build.sh build-sanitize -DVELBRIN_SANITIZE=ON -DVELBRIN_BUILD_BENCH=OFF
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp ctest --test-dir build-sanitize --output-on-failure -j "$jobs" \
  -LE '^simulator$'
part_done "the sanitizers"

# The tests whose work goes on in several threads, labelled "threads" where they are declared,
# again under ThreadSanitizer: runs side by side, parallel batches, the signal watcher, the
# search's threaded segments. (The dialog's Qt stack is left out: its own threads are not ours to
# check; the rest runs on one thread and would only be slower.)
bash scripts/build.sh build-tsan -DVELBRIN_SANITIZE=thread -DVELBRIN_BUILD_BENCH=OFF \
  -DVELBRIN_BUILD_UI=OFF
TSAN_OPTIONS=halt_on_error=1 ctest --test-dir build-tsan --output-on-failure -j "$jobs" \
  --no-tests=error -L '^threads$'
part_done "ThreadSanitizer"


# Each fuzzer for a minute on the committed corpus, then one full run under valgrind's memcheck.
bash scripts/fuzz.sh 60
part_done "the fuzzers"
bash scripts/valgrind.sh
part_done "valgrind"

# The platform layer's portable POSIX paths (what macOS takes in place of Linux's own calls), built
# with clang and libc++ on Linux: the platform layer's and the command line's tests. GoogleTest is
# built from Debian's sources of it, as Debian's libraries are built against libstdc++.
CC=clang-14 CXX=clang++-14 cmake -S . -B build-portable -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS=-stdlib=libc++ -DVELBRIN_PORTABLE_POSIX=ON -DVELBRIN_BUILD_UI=OFF \
  -DVELBRIN_BUILD_BENCH=OFF -DVELBRIN_GTEST_SOURCE=/usr/src/googletest >/dev/null
cmake --build build-portable -j "$jobs" --target tests/platform/all tests/cli/all
ctest --test-dir build-portable/tests/platform --output-on-failure -j "$jobs"
ctest --test-dir build-portable/tests/cli --output-on-failure -j "$jobs"
# The Homebrew formula's build and test steps on the same stand-in for macOS.
bash tests/packaging/homebrew_formula_test.sh .
part_done "the portable paths"

# The Windows command line, cross-built with mingw-w64 with its importer (whose libraries
# scripts/windows-dependencies.sh builds from Debian's sources into build-windows-deps, again only
# when a version changes), and the command line's program tests that make sense on Windows run
# against it under wine (tests/cli/CMakeLists.txt lists those left out, and why), with real
# recordings converted as the Linux build converts them.
bash scripts/windows-dependencies.sh build-windows-deps
cmake -S . -B build-windows -G Ninja --toolchain cmake/mingw-w64-x86_64.cmake \
  -DCMAKE_BUILD_TYPE=Release -DVELBRIN_BUILD_UI=OFF -DVELBRIN_BUILD_TESTS=OFF \
  -DVELBRIN_BUILD_BENCH=OFF -DVELBRIN_BUILD_IMPORT=ON \
  -DVELBRIN_WINDOWS_PREFIX="$PWD/build-windows-deps/prefix" >/dev/null
cmake --build build-windows -j "$jobs" --target velbrin-cli
cmake -S . -B build -DVELBRIN_WINDOWS_BUILD="$PWD/build-windows" >/dev/null
cmake --build build -j "$jobs" --target velbrin_cli_wine_tests
ctest --test-dir build --output-on-failure -j "$jobs" -L '^wine$'
part_done "the Windows command line"
