#!/usr/bin/env bash
# Each manual page renders at 80 columns without a warning from man or groff.
#   manual_page_test.sh SOURCE_DIR PAGE...
set -euo pipefail
source_dir=$1
shift
source "$source_dir/tests/packaging/common.sh"
need man man-db
need groff groff-base

# The pages name the dialog's Chinese buttons: they are read in a UTF-8 locale.
export LC_ALL=C.UTF-8 MANWIDTH=80
for page in "$@"; do
  warnings=$(man --warnings -l "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "$(basename "$page"): $warnings"
  echo "$(basename "$page"): no warning"
done
