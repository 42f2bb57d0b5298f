# What every shell check of the test suite starts from. Sourced, not run; $check_kind names the
# checks' scratch folders (velbrin-$check_kind.XXXXXX).

# ctest's SKIP_RETURN_CODE for these checks.
readonly SKIPPED=77

skip() {
  echo "SKIPPED: $*"
  exit "$SKIPPED"
}

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

# A scratch folder removed when the script ends, however it ends.
make_work_dir() {
  work=$(mktemp -d -t "velbrin-${check_kind:-check}.XXXXXX")
  trap 'rm -rf "$work"' EXIT
}
