#!/usr/bin/env bash
# A whole velbrin-cli -e optimal run on a clip of 65536 samples (start, read, search, write), and
# the same aiming at the post filter's output (--filter on) and choosing it (--filter auto, two
# searches), beside the plain forward pass of the same exact search alone, built with -O3 -march=native
# (velbrin_plain_forward), timed side by side with hyperfine. The clip is the voice prompts of
# alsa-utils one after another, converted by sox to unsigned 8-bit mono at 8000/s, so that both
# take it byte for byte.
#
#   bench/search.sh BUILD_DIR
set -euo pipefail

if [ $# -ne 1 ] || [ ! -x "$1/cli/velbrin-cli" ] || [ ! -x "$1/bench/velbrin_plain_forward" ]; then
  echo "usage: $0 BUILD_DIR (with cli/velbrin-cli and bench/velbrin_plain_forward built)" >&2
  exit 2
fi
build=$(cd "$1" && pwd)
for tool in sox hyperfine; do
  command -v "$tool" >/dev/null || { echo "search.sh: $tool is missing; run scripts/setup.sh" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mapfile -t voices < <(dpkg -L alsa-utils | grep -E '\.wav$' | sort)
sox -D "${voices[@]}" -b 8 -e unsigned-integer "$work/clip.wav" channels 1 rate -h 8000 trim 0s 65536s

cd "$work"
hyperfine --warmup 1 --runs 10 \
  -n "velbrin-cli -e optimal" "$build/cli/velbrin-cli -q -e optimal -t adpcm.h clip.wav" \
  -n "velbrin-cli -e optimal --filter on" \
  "$build/cli/velbrin-cli -q -e optimal --filter on -t adpcm.h clip.wav" \
  -n "velbrin-cli -e optimal --filter auto" \
  "$build/cli/velbrin-cli -q -e optimal --filter auto -t adpcm.h clip.wav" \
  -n "plain forward pass, -O3 -march=native" "$build/bench/velbrin_plain_forward clip.wav"
