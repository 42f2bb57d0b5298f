#!/usr/bin/env bash
# The Arduino library's zip is the same bytes however it is made: made again from a copy of the
# sources with other file times, under another umask and another time zone, in another folder,
# it equals the build's, and its entries carry no owner, no access or change time and the same
# mode. (Its entries' owner is not recorded at all, so another user cannot change them.)
#   arduino_zip_test.sh SOURCE_DIR ZIP VELBRIN_CLI MAKE_ZIP_ARGUMENTS...
set -euo pipefail
source_dir=$1
zip=$2
velbrin_cli=$3
shift 3
make_zip=("$@")
check_kind=firmware
source "$source_dir/tests/support/checks.sh"
command -v zipinfo >/dev/null || skip "zipinfo not found (Debian: unzip)"
[ -f "$zip" ] || fail "no library zip: $zip"
make_work_dir

# The sources the zip is made of, copied: new change times, and other modification times.
copy=$work/source
mkdir -p "$copy/examples/avr-player/clips" "$copy/packaging"
cp -r "$source_dir/firmware" "$copy/"
cp -r "$source_dir/packaging/arduino" "$copy/packaging/"
cp "$source_dir/examples/hello.wav" "$copy/examples/"
cp "$source_dir/examples/avr-player/clips/chime.wav" "$copy/examples/avr-player/clips/"
find "$copy" -type f -exec touch -d '2011-11-11 11:11:11' {} +
chmod -R go-rwx "$copy"

# make FOLDER UMASK TZ SOURCE: the zip again, in a folder of its own.
make() {
  local folder=$work/$1
  mkdir -p "$folder"
  # The script's arguments, with this source folder in place; -P comes last.
  (umask "$2" && TZ=$3 cmake -DWORK_DIR="$folder" -DZIP="$folder/library.zip" \
    -DVELBRIN_CLI="$velbrin_cli" "${make_zip[@]/#-DSOURCE_DIR=*/-DSOURCE_DIR=$4}") ||
    fail "the zip cannot be made in $1"
  echo "$folder/library.zip"
}
first=$(make strict 077 Pacific/Kiritimati "$copy")
second=$(make loose 002 America/Los_Angeles "$source_dir")
for again in "$first" "$second"; do
  cmp -s "$zip" "$again" || fail "the zip made again ($again) differs from the build's:
$(cmp "$zip" "$again" | head -n 3)"
done
details=$(zipinfo -v "$zip")
[ "$(grep -c 'length of extra field: *0 bytes' <<<"$details")" -eq "$(zipinfo -1 "$zip" | wc -l)" ] ||
  fail "an entry carries extra fields (owner, times): $(grep -m 3 'extra field' <<<"$details")"
[ -z "$(zipinfo "$zip" | awk 'NR > 2 && /^[-d]/ && $1 != "-rw-r--r--"')" ] ||
  fail "an entry's mode is not rw-r--r--: $(zipinfo "$zip" | awk 'NR > 2 && /^-/ && $1 != "-rw-r--r--"')"
echo "the zip made again under umasks 077 and 002, two time zones and other file times: the same" \
  "$(sha256sum "$zip" | cut -c1-16)..."
