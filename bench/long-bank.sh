#!/usr/bin/env bash
# Times a sound bank of one 10-minute clip, 4800000 samples at 8000/s, and prints each run's peak
# memory: the clip made of the voice recordings alsa-utils ships (/usr/share/sounds/alsa), repeated,
# at 16-bit 48000/s as they are, so that the importer converts it; and the same clip already
# converted to unsigned 8-bit mono at 8000/s, which the reader takes as it is. Figures only.
#
#   bench/long-bank.sh PATH/TO/velbrin-cli [HYPERFINE OPTIONS...] (--min-runs 3, say)
set -euo pipefail

if [ $# -lt 1 ] || [ ! -x "$1" ]; then
  echo "usage: $0 PATH/TO/velbrin-cli [HYPERFINE OPTIONS...]" >&2
  exit 2
fi
cli=$(realpath "$1")
shift

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
voices=(/usr/share/sounds/alsa/{Front,Rear}_{Left,Center,Right}.wav)
sox "${voices[@]}" "$work/voices.wav"
seconds=$(soxi -D "$work/voices.wav")
repeats=$(awk -v s="$seconds" 'BEGIN { print int(600 / s) }')
sox "$work/voices.wav" "$work/long-48k.wav" repeat "$repeats" trim 0 600
sox "$work/long-48k.wav" -r 8000 -b 8 -e unsigned-integer "$work/long-8k.wav"
mkdir -p "$work/out"

runs=(
  "8:2 --far, converted|--bank ten -r 8:2 --far $work/long-48k.wav"
  "8:2 --far|--bank ten -r 8:2 --far $work/long-8k.wav"
  "8:4 --far|--bank ten -r 8:4 --far $work/long-8k.wav"
  "budget 2000000, --far|--bank ten --flash-budget 2000000 --far $work/long-8k.wav"
)
commands=()
for run in "${runs[@]}"; do
  commands+=(-n "${run%%|*}" "'$cli' -q -d '$work/out' ${run#*|}")
done
hyperfine --shell=none --warmup 2 "$@" "${commands[@]}"

for run in "${runs[@]}"; do
  # shellcheck disable=SC2086 # the options are words
  peak=$(/usr/bin/time -f %M "$cli" -q -d "$work/out" ${run#*|} 2>&1 >/dev/null | tail -n 1)
  echo "${run%%|*}: peak resident memory $((peak / 1024)) MiB"
done
