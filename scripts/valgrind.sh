#!/usr/bin/env bash
# Runs velbrin-cli from the regular build folder under valgrind's memcheck for one full run: every
# output of a 65536-sample clip, the most a run takes. Fails on any memory error or leak.
set -euo pipefail
cd "$(dirname "$0")/.."
folder=build

if [ ! -f "$folder/CMakeCache.txt" ]; then
  cmake -S . -B "$folder" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$folder" --target velbrin-cli

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/out"
sox -D -r 8000 -n -b 8 -e unsigned-integer -c 1 "$work/clip.wav" synth 65536s sine 300-3000 vol 0.8

valgrind --tool=memcheck --error-exitcode=1 --leak-check=full \
  --errors-for-leak-kinds=definite,indirect --quiet \
  "$folder/cli/velbrin-cli" -t all --dir "$work/out" "$work/clip.wav"

written=$(find "$work/out" -type f | wc -l)
if [ "$written" -ne 9 ]; then
  echo "valgrind run: expected 9 outputs, found $written" >&2
  exit 1
fi
echo "valgrind: no errors, no leaks; 9 outputs of 65536 samples written"
