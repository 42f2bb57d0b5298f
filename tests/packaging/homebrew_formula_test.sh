#!/usr/bin/env bash
# The Homebrew formula's build and test steps, as the docs give them, replayed on Linux with the
# stand-in for macOS the test command uses elsewhere: clang with libc++ and the platform layer's
# portable POSIX paths. The source is the tree's tracked files, as a release's tarball holds them.
#   homebrew_formula_test.sh SOURCE_DIR
set -euo pipefail
source_dir=$(realpath "$1")
source "$source_dir/tests/packaging/common.sh"
need ruby "ruby"
need clang++-14 "clang-14"
[ -f /usr/lib/llvm-14/include/c++/v1/vector ] ||
  skip "libc++ is not installed (Debian: libc++-14-dev)"

make_work_dir
mkdir "$work/source" "$work/testpath"
git -C "$source_dir" ls-files -z | (cd "$source_dir" && tar --null -T - -c) |
  tar -x -C "$work/source"
CC=clang-14 CXX=clang++-14 CXXFLAGS=-stdlib=libc++ \
  ruby "$source_dir/tests/packaging/replay_formula.rb" "$source_dir/packaging/homebrew/velbrin.rb" \
  "$work/source" "$work/prefix" "$work/testpath" -DVELBRIN_PORTABLE_POSIX=ON
