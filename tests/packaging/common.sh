# Shared by the packaging checks. Sourced, not run.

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

# Skips the check unless every named program is installed: need PROGRAM... "Debian packages"
need() {
  local packages=${*: -1} program
  for program in "${@:1:$#-1}"; do
    command -v "$program" >/dev/null || skip "$program not found (Debian: $packages)"
  done
}

# A scratch folder removed when the script ends, however it ends.
make_work_dir() {
  work=$(mktemp -d -t velbrin-packaging.XXXXXX)
  trap 'rm -rf "$work"' EXIT
}
