#!/usr/bin/env bash
# Regenerates examples/hello.wav: a spoken phrase as unsigned 8-bit mono at 8000 samples/s, the
# format Velbrin encodes.
set -euo pipefail
cd "$(dirname "$0")/.."
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
espeak-ng -v en -s 150 -w "$tmp/speech.wav" "Hello from Velbrin."
sox "$tmp/speech.wav" -r 8000 -c 1 -b 8 -e unsigned-integer examples/hello.wav norm -1
