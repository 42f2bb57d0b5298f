#!/usr/bin/env bash
# Times the command line's default run on an 8 s, 44100/s, 16-bit stereo recording (decoded, mixed
# down, resampled to 8000/s and dithered to 8 bits before the usual coding and outputs) against
# sox doing the conversion alone, side by side in one hyperfine run, and prints the run's time as
# a share of sox's. Goal: at most 1.0.
#
#   bench/import.sh PATH/TO/velbrin-cli [HYPERFINE OPTIONS...]
set -euo pipefail

if [ $# -lt 1 ] || [ ! -x "$1" ]; then
  echo "usage: $0 PATH/TO/velbrin-cli [HYPERFINE OPTIONS...]" >&2
  exit 2
fi
cli=$(realpath "$1")
shift

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
recording=$work/voice.wav
# A sweep through the speech band on the left, a steady tone on the right.
sox -n -r 44100 -b 16 -c 2 "$recording" synth 8 sine 300-3000 sine 440 vol 0.7
mkdir "$work/velbrin"

hyperfine --shell=none --warmup 10 --min-runs 100 --export-csv "$work/times.csv" "$@" \
  -n "velbrin-cli default run" "'$cli' -q -d '$work/velbrin' '$recording'" \
  -n "sox" "sox '$recording' -r 8000 -c 1 -b 8 -e unsigned '$work/sox.wav'"

# The runs must have produced what they were timed for: 64000 samples each.
copy_size=$(stat -c %s "$work/velbrin/voice.out")
if [ "$copy_size" -ne $((44 + 64000)) ] || [ ! -s "$work/sox.wav" ]; then
  echo "import.sh: the runs did not write their outputs" >&2
  exit 1
fi

echo
awk -F, 'NR > 1 { name[NR] = $1; mean[NR] = $2; if ($1 == "sox") sox = $2 }
  END { for (i = 2; i <= NR; i++) if (name[i] != "sox")
          printf "%-24s %.3f of sox (%.2f ms against %.2f ms)\n", name[i], mean[i] / sox,
                 mean[i] * 1000, sox * 1000 }' "$work/times.csv"
