#!/usr/bin/env bash
# Times a batch of 64 clips of 65536 samples with every output (-t all), one after another
# (-j 1) against one clip per core (-j N, N the number of online cores, at most 16), side by side
# in one hyperfine run, and prints the speed-up against the goal of 0.6 × N.
#
# It also prints what the same work costs in processor time either way: when N workers at once
# need more processor time than one worker for the same files, the speed-up can be at most N times
# the ratio of the two, whatever the program does with its threads. As a control, the same clips
# are converted by N separate processes of -j 1 at once, each into a folder of its own: they share
# no memory, no lock and no folder, so what their processor time grows by is the machine's.
#
#   bench/batch.sh PATH/TO/velbrin-cli [HYPERFINE OPTIONS...]
set -euo pipefail

if [ $# -lt 1 ] || [ ! -x "$1" ]; then
  echo "usage: $0 PATH/TO/velbrin-cli [HYPERFINE OPTIONS...]" >&2
  exit 2
fi
cli=$(realpath "$1")
shift

cores=$(nproc)
jobs=$((cores < 16 ? cores : 16))
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
clips=()
for i in $(seq -w 1 64); do
  # Each clip a different sweep, so that no two runs code the same samples.
  sox -r 8000 -c 1 -n -b 8 -e unsigned-integer "$work/clip$i.wav" \
    synth 65536s sine $((200 + 10#$i * 10))-$((2000 + 10#$i * 40)) vol 0.8
  clips+=("$work/clip$i.wav")
done
mkdir -p "$work/one" "$work/many" "$work/apart"
quoted() { printf "'%s' " "$@"; }

# The control: process w converts clips w, w + N, ... into a folder of its own; the lists are made
# here, so that the timed script only starts the processes.
for ((w = 0; w < jobs; w++)); do
  share=()
  for ((i = w; i < ${#clips[@]}; i += jobs)); do
    share+=("${clips[i]}")
  done
  mkdir -p "$work/apart/$w"
  echo "$(quoted "$cli" -q -t all -j 1 -d "$work/apart/$w" "${share[@]}") 2>/dev/null &"
done >"$work/apart.sh"
echo wait >>"$work/apart.sh"

# Dated alike, so that the two batches' headers compare; each batch writes into an emptied folder,
# as a clean build does (replacing files instead adds the file system's flush on every rename,
# which is the disk's time, not the program's).
export SOURCE_DATE_EPOCH=1204898700
hyperfine --shell=none --warmup 2 --min-runs 10 --export-csv "$work/times.csv" \
  --prepare "find '$work/one' -type f -delete" --prepare "find '$work/many' -type f -delete" \
  --prepare "find '$work/apart' -type f -delete" \
  "$@" \
  -n "one after another (-j 1)" "$(quoted "$cli" -q -t all -j 1 -d "$work/one" "${clips[@]}")" \
  -n "parallel (-j $jobs)" "$(quoted "$cli" -q -t all -j "$jobs" -d "$work/many" "${clips[@]}")" \
  -n "$jobs separate processes (control)" "bash $(quoted "$work/apart.sh")"

# The batch must write the same files either way.
if ! diff -r "$work/one" "$work/many" >/dev/null || [ "$(ls "$work/one" | wc -l)" -ne $((64 * 9)) ]
then
  echo "batch.sh: -j 1 and -j $jobs did not write the same files" >&2
  exit 1
fi

echo
awk -F, -v jobs="$jobs" -v cores="$cores" '
  NR == 2 { one = $2; oneCpu = $5 + $6 } NR == 3 { many = $2; manyCpu = $5 + $6 }
  NR == 4 { apart = $2; apartCpu = $5 + $6 }
  END {
    printf "%d cores: -j %d is %.2f times as fast as -j 1 (%.1f ms against %.1f ms); goal %.1f\n",
           cores, jobs, one / many, many * 1000, one * 1000, 0.6 * jobs
    printf "processor time for the same work: %.1f ms at -j 1, %.1f ms at -j %d (%.2f times); " \
           "at most %.1f times as fast\n",
           oneCpu * 1000, manyCpu * 1000, jobs, manyCpu / oneCpu, jobs * oneCpu / manyCpu
    printf "control, %d separate processes sharing nothing: %.1f ms, processor time %.1f ms " \
           "(%.2f times that of -j 1)\n", jobs, apart * 1000, apartCpu * 1000, apartCpu / oneCpu
  }' "$work/times.csv"
