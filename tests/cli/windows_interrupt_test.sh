#!/usr/bin/env bash
# Ctrl+C part-way through a batch on Windows: the command line finishes the file it is writing,
# begins no other and ends with STATUS_CONTROL_C_EXIT, leaving no temporary and no partial file.
# Wine turns a SIGINT of the program's process into the console's CTRL_C_EVENT, which goes to the
# program's console handler on a thread of its own, as on Windows. Each case interrupts once a
# given number of outputs are in place, one clip at a time and several at once.
#   windows_interrupt_test.sh LINUX_CLI WINE_RUNNER
set -euo pipefail
linux_cli=$1
under_wine=$2
check_kind=windows-interrupt
source "$(dirname "$0")/../support/checks.sh"
command -v sox >/dev/null || skip "sox is not installed"
export SOURCE_DATE_EPOCH=1700000000
# What the console sees of STATUS_CONTROL_C_EXIT (0xC000013A): a Unix status keeps its low byte.
readonly kEndedByCtrlC=$((0xC000013A & 0xFF))

make_work_dir
mkdir "$work/clips" "$work/linux"
# Eight clips of eight seconds, which the optimal encoder takes a while over each.
for i in 0 1 2 3 4 5 6 7; do
  sox -q -n -r 8000 -b 8 -e unsigned "$work/clips/clip$i.wav" synth 8 sine $((300 + 50 * i)) vol 0.5
done
run_args=(-q -t all -e optimal)
(cd "$work/clips" && "$linux_cli" "${run_args[@]}" -d ../linux ./*.wav 2>/dev/null)
total=$(ls "$work/linux" | wc -l)

# interrupted JOBS AFTER: a run of JOBS clips at once, interrupted once AFTER outputs are in place.
interrupted() {
  local jobs=$1 after=$2 out=$work/out-$1-$2 pid status=0 file count
  mkdir "$out"
  (cd "$work/clips" && exec "$under_wine" "${run_args[@]}" -j "$jobs" -d "$out" ./*.wav \
    2>/dev/null) &
  pid=$!
  for _ in $(seq 600); do
    [ "$(ls "$out" | wc -l)" -ge "$after" ] && break
    sleep 0.02
  done
  kill -INT "$pid"
  wait "$pid" || status=$?
  [ "$status" = "$kEndedByCtrlC" ] ||
    fail "-j $jobs after $after outputs: ended with $status, not STATUS_CONTROL_C_EXIT"
  for file in "$out"/*; do
    cmp -s "$file" "$work/linux/$(basename "$file")" ||
      fail "-j $jobs after $after outputs: $(basename "$file") is a temporary or a partial file"
  done
  count=$(ls "$out" | wc -l)
  [ "$count" -lt "$total" ] || fail "-j $jobs after $after outputs: the run was not interrupted"
  echo "-j $jobs, interrupted after $after outputs: $count of $total outputs, each whole"
}
interrupted 1 1
interrupted 1 20
interrupted 3 1
