# Shared by the checks that take exported files through other toolchains. Sourced, not run.

check_kind=firmware
source "$source_dir/tests/support/checks.sh"

# Converts a synthetic clip with every output into a folder: export_clip FOLDER RATIO COUNT DEBUG
export_clip() {
  mkdir -p "$1"
  "$clip_tool" "$1" "$2" "$3" "$4" "${5:-standard}" ||
    fail "could not export a $2 clip of $3 samples"
}

# The values of a generated header's array, one two-digit hex value per line.
array_values() {
  sed -n '/\[\]={/,/^};/p' "$1" | grep -o '0x[0-9a-f][0-9a-f]' | sed 's/^0x//'
}
