#!/usr/bin/env bash
# Builds the libFuzzer targets with clang 14 (build-fuzz) and runs each for SECONDS (default 60)
# on a copy of the committed seed corpus, so that a run never changes the repository. Prints each
# target's executions and coverage. A crash fails the script and leaves its reproducer and the
# full log in build-fuzz/findings/.
# Usage: fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
folder=build-fuzz
findings=$folder/findings

CC=clang-14 CXX=clang++-14 cmake -S . -B "$folder" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVELBRIN_BUILD_FUZZ=ON -DVELBRIN_BUILD_UI=OFF -DVELBRIN_BUILD_IMPORT=ON \
  -DVELBRIN_BUILD_TESTS=OFF -DVELBRIN_BUILD_BENCH=OFF >/dev/null
cmake --build "$folder" --target fuzz_wav_reader fuzz_conversion fuzz_importer
# Leak detection stays on; scripts/lsan.supp names the one leak of libsndfile's we cannot mend.
export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$findings"

# target:corpus folder
failed=0
for pair in fuzz_wav_reader:wav fuzz_conversion:conversion fuzz_importer:import; do
  target=${pair%%:*}
  corpus=$work/${pair#*:}
  cp -r "fuzz/corpus/${pair#*:}" "$corpus"
  log=$findings/$target.log
  # The WAV dictionary serves the two WAV targets; the importer's formats are many.
  dictionary=(-dict=fuzz/wav.dict)
  if [ "$target" = fuzz_importer ]; then
    dictionary=()
  fi
  status=0
  "$folder/fuzz/$target" -max_total_time="$seconds" -print_final_stats=1 "${dictionary[@]}" \
    -artifact_prefix="$findings/$target-" "$corpus" >"$log" 2>&1 || status=$?
  # The last status line carries the coverage (cov: edges, ft: features); the final stats the
  # executions.
  summary=$(grep -E '^#[0-9]+' "$log" | tail -n 1 || true)
  runs=$(grep -E '^stat::number_of_executed_units' "$log" | awk '{print $2}' || true)
  echo "$target: ${runs:-?} executions in $seconds s; ${summary:-no status line}"
  if [ "$status" -ne 0 ]; then
    echo "$target failed (status $status); see $log" >&2
    tail -n 40 "$log" >&2
    failed=1
  fi
done
exit "$failed"
