#!/usr/bin/env bash
# Times the command line's full run (all nine outputs) and its default run (adpcm_.h and the
# listening copy) against `xxd -i` on the same 65536-sample WAV file, side by side in one
# hyperfine run, and prints each run's time as a share of xxd's.
# Goal: the full run under 1.0, the default run at most 0.33.
#
#   bench/writers.sh [--fresh] [--instructions] [--against OLDER/velbrin-cli] PATH/TO/velbrin-cli
#                    [HYPERFINE OPTIONS...]
#
# By default every run replaces the files of the run before, as regenerating a clip does; with
# --fresh the outputs are deleted before each run (untimed), so files are only created. With
# --instructions each run's instructions are counted too (callgrind, start-up included): unlike
# the times, the counts repeat on a busy machine. With --against, another build (of an older
# commit, say) runs beside it in the same hyperfine run, --version too, so that a change in the
# program's start shows against the same machine's load; its runs are counted too.
set -euo pipefail

usage() {
  echo "usage: $0 [--fresh] [--instructions] [--against OLDER/velbrin-cli] PATH/TO/velbrin-cli" \
    "[HYPERFINE OPTIONS...]" >&2
  exit 2
}

fresh=0
instructions=0
older=""
while [ $# -gt 0 ]; do
  case "$1" in
    --fresh) fresh=1 ;;
    --instructions) instructions=1 ;;
    --against)
      [ $# -ge 2 ] && [ -x "$2" ] || usage
      older=$(realpath "$2")
      shift
      ;;
    *) break ;;
  esac
  shift
done
if [ $# -lt 1 ] || [ ! -x "$1" ]; then
  usage
fi
cli=$(realpath "$1")
shift

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
clip=$work/clip.wav
out=$work/out
# 65536 samples, the most one run takes: a sweep through the speech band.
sox -r 8000 -c 1 -n -b 8 -e unsigned-integer "$clip" synth 65536s sine 300-3000 vol 0.8
mkdir -p "$out/all" "$out/default" "$out/xxd" "$out/older-all" "$out/older-default"

full=("$cli" -q -t all -d "$out/all" -n clip "$clip")
default=("$cli" -q -d "$out/default" -n clip "$clip")
xxd=(xxd -i "$clip" "$out/xxd/clip.h")
quoted() { printf "'%s' " "$@"; }

# The older build's runs, the same but for their folders.
compared=()
if [ -n "$older" ]; then
  compared=(
    -n "version (-V)" "$(quoted "$cli" --version)"
    -n "older version (-V)" "$(quoted "$older" --version)"
    -n "older full run" "$(quoted "$older" -q -t all -d "$out/older-all" -n clip "$clip")"
    -n "older default run" "$(quoted "$older" -q -d "$out/older-default" -n clip "$clip")"
  )
fi

options=(--shell=none --warmup 20 --min-runs 300 --export-csv "$work/times.csv")
if [ "$fresh" -eq 1 ]; then
  options+=(--prepare "find '$out' -type f -delete")
fi
hyperfine "${options[@]}" "$@" \
  -n "full run (-t all)" "$(quoted "${full[@]}")" \
  -n "default run" "$(quoted "${default[@]}")" \
  -n "xxd -i" "$(quoted "${xxd[@]}")" \
  "${compared[@]}"

# Once more, untimed, into empty folders: the runs must write what they were timed for.
find "$out" -type f -delete
"${full[@]}" && "${default[@]}" && "${xxd[@]}"
count() { find "$1" -maxdepth 1 -type f | wc -l; }
if [ "$(count "$out/all")" -ne 9 ] || [ "$(count "$out/default")" -ne 2 ] ||
  [ "$(count "$out/xxd")" -ne 1 ]; then
  echo "writers.sh: the runs did not write their outputs" >&2
  exit 1
fi

echo
awk -F, 'NR > 1 { name[NR] = $1; mean[NR] = $2; if ($1 == "xxd -i") xxd = $2 }
  END { for (i = 2; i <= NR; i++) if (name[i] != "xxd -i")
          printf "%-20s %.3f of xxd -i (%.2f ms against %.2f ms)\n", name[i], mean[i] / xxd,
                 mean[i] * 1000, xxd * 1000 }' "$work/times.csv"

if [ "$instructions" -eq 1 ]; then
  echo
  counted() {
    valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 >/dev/null |
      awk '/Collected :/ { print $NF }'
  }
  printf "%-20s %10d instructions\n" "full run (-t all)" "$(counted "${full[@]}")" \
    "default run" "$(counted "${default[@]}")" "xxd -i" "$(counted "${xxd[@]}")"
  if [ -n "$older" ]; then
    # Its outputs put in place first, so that its counted runs replace them as the others do.
    older_full=("$older" -q -t all -d "$out/older-all" -n clip "$clip")
    older_default=("$older" -q -d "$out/older-default" -n clip "$clip")
    "${older_full[@]}" 2>/dev/null && "${older_default[@]}" 2>/dev/null
    printf "%-20s %10d instructions\n" "version (-V)" "$(counted "$cli" --version)" \
      "older version (-V)" "$(counted "$older" --version)" \
      "older full run" "$(counted "${older_full[@]}")" \
      "older default run" "$(counted "${older_default[@]}")"
  fi
fi
