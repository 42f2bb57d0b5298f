# Shared by the packaging checks. Sourced, not run.

check_kind=packaging
source "$source_dir/tests/support/checks.sh"

# Skips the check unless every named program is installed: need PROGRAM... "Debian packages"
need() {
  local packages=${*: -1} program
  for program in "${@:1:$#-1}"; do
    command -v "$program" >/dev/null || skip "$program not found (Debian: $packages)"
  done
}
