#!/usr/bin/env bash
# Runs every generated plot script in GNU Octave, without a display and with `plot` replaced by
# a recorder, and checks that t and y hold the values of the header of the same name.
#   octave_plot_test.sh CLIP_TOOL SOURCE_DIR
set -euo pipefail
clip_tool=$1
source_dir=$2
source "$source_dir/tests/firmware/scripts/common.sh"

octave=$(command -v octave-cli || command -v octave || true)
[ -n "$octave" ] || skip "GNU Octave not found (Debian: octave)"

make_work_dir
for ratio in 8:4 8:2; do
  clip="$work/${ratio/:/-}"
  export_clip "$clip" "$ratio" 1001 1
  for prefix in wav_ adpcm_ pcm_ adpcm4_; do
    [ -f "$clip/${prefix}clip.m" ] || fail "$ratio: ${prefix}clip.m was not written"
  done
  # Octave 7 prints a spurious "ignoring const execution_exception" line on every exit from
  # --eval, successful or not; it is dropped so that the log shows only what the check says.
  "$octave" --no-gui --no-window-system --norc --quiet --eval \
    "warning('off', 'Octave:shadowed-function'); addpath('$source_dir/tests/firmware/octave');
     check_plot_scripts('$clip')" 2> >(grep -v 'ignoring const execution_exception' >&2) ||
    fail "$ratio: the plot scripts do not hold the exported values"
done
