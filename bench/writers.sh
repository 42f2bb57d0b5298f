#!/usr/bin/env bash
# Times the command line's full run (all nine outputs) and its default run (adpcm_.h and the
# listening copy) against `xxd -i` on the same 65536-sample WAV file, side by side in one
# hyperfine run, and prints each run's time as a share of xxd's.
# Goal: the full run under 1.0, the default run at most 0.33.
#
#   bench/writers.sh PATH/TO/velbrin-cli [HYPERFINE OPTIONS...]
set -euo pipefail

if [ $# -lt 1 ] || [ ! -x "$1" ]; then
  echo "usage: $0 PATH/TO/velbrin-cli [HYPERFINE OPTIONS...]" >&2
  exit 2
fi
cli=$(realpath "$1")
shift

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
clip=$work/clip.wav
# 65536 samples, the most one run takes: a sweep through the speech band.
sox -r 8000 -c 1 -n -b 8 -e unsigned-integer "$clip" synth 65536s sine 300-3000 vol 0.8
mkdir "$work/all" "$work/default"

hyperfine --shell=none --warmup 20 --min-runs 300 --export-csv "$work/times.csv" "$@" \
  -n "full run (-t all)" "'$cli' -q -t all -d '$work/all' -n clip '$clip'" \
  -n "default run" "'$cli' -q -d '$work/default' -n clip '$clip'" \
  -n "xxd -i" "xxd -i '$clip' '$work/clip_xxd.h'"

# The runs must have produced what they were timed for.
count() { find "$1" -maxdepth 1 -type f | wc -l; }
if [ "$(count "$work/all")" -ne 9 ] || [ "$(count "$work/default")" -ne 2 ] ||
  [ ! -s "$work/clip_xxd.h" ]; then
  echo "writers.sh: the runs did not write their outputs" >&2
  exit 1
fi

echo
awk -F, 'NR > 1 { name[NR] = $1; mean[NR] = $2; if ($1 == "xxd -i") xxd = $2 }
  END { for (i = 2; i <= NR; i++) if (name[i] != "xxd -i")
          printf "%-20s %.3f of xxd -i (%.2f ms against %.2f ms)\n", name[i], mean[i] / xxd,
                 mean[i] * 1000, xxd * 1000 }' "$work/times.csv"
