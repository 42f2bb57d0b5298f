#!/usr/bin/env bash
# Runs every fenced shell example of the docs, so that none goes stale.
#   doc_examples_test.sh SOURCE_DIR CLI_FOLDER
#
# A block fenced as ```sh runs with bash -euo pipefail in a fresh scratch folder that holds the
# recordings the examples name, with CLI_FOLDER first on PATH. A block that cannot run here (it
# installs packages, needs a display, takes minutes) carries its reason in the line before it:
#   <!-- not run: REASON -->
# A block preceded by <!-- its output --> is the output the shell block before it prints, compared
# line for line.
set -euo pipefail
source_dir=$1
cli_folder=$(cd "$2" && pwd)
check_kind=docs
source "$source_dir/tests/support/checks.sh"
make_work_dir

# The recordings the examples name, all the bundled clip.
make_fixture() {
  local folder=$1 name
  mkdir -p "$folder/examples" "$folder/digits" "$folder/clips" "$folder/sounds" "$folder/out"
  for name in examples/hello.wav door.wav door-bell.wav one.wav digits/one.wav clips/beep.wav \
    sounds/beep.wav; do
    cp "$source_dir/examples/hello.wav" "$folder/$name"
  done
}

# Splits a Markdown file into its shell blocks: BLOCKS/N.sh, BLOCKS/N.where ("file:line"),
# BLOCKS/N.skip (the reason), BLOCKS/N.expected (the output shown after it).
extract_blocks() {
  local file=$1 blocks=$2
  awk -v blocks="$blocks" -v file="$file" -v first="$(find "$blocks" -name '*.sh' | wc -l)" '
    function out(suffix) { return blocks "/" sprintf("%03d", n) suffix }
    BEGIN { n = first }
    inside && /^```/ { inside = 0; kind = ""; next }
    inside { if (kind != "") print > out(kind); next }
    /^```(sh|bash|shell)[[:space:]]*$/ {
      n++; inside = 1; kind = ".sh"
      print file ":" NR > out(".where")
      if (previous ~ /^<!-- not run:/) {
        reason = previous
        sub(/^<!-- not run:[[:space:]]*/, "", reason); sub(/[[:space:]]*-->$/, "", reason)
        printf "%s", reason > out(".skip")
      }
      next
    }
    /^```/ {
      inside = 1
      kind = (previous ~ /^<!-- its output -->$/ && n > first) ? ".expected" : ""
      next
    }
    /[^[:space:]]/ { previous = $0 }
  ' "$file"
}

blocks=$work/blocks
mkdir "$blocks"
for doc in "$source_dir"/README.md "$source_dir"/DEVELOPERS.md "$source_dir"/docs/*.md; do
  extract_blocks "$doc" "$blocks"
done

failures=0
for script in "$blocks"/*.sh; do
  block=${script%.sh}
  where=$(sed "s|^$source_dir/||" "$block.where")
  if [ -f "$block.skip" ]; then
    if [ -s "$block.skip" ]; then
      echo "not run: $where: $(cat "$block.skip")"
    else
      echo "FAILED: $where: a block not run needs its reason" >&2
      failures=$((failures + 1))
    fi
    continue
  fi
  folder=$work/run-${block##*/}
  make_fixture "$folder"
  if ! (cd "$folder" && PATH="$cli_folder:$PATH" bash -euo pipefail "$script") \
    >"$block.stdout" 2>"$block.stderr"; then
    echo "FAILED: $where:" >&2
    cat "$script" "$block.stderr" >&2
    failures=$((failures + 1))
  elif [ -f "$block.expected" ] && ! diff -u "$block.expected" "$block.stdout" >&2; then
    echo "FAILED: $where prints other than the docs show" >&2
    failures=$((failures + 1))
  else
    echo "ok: $where"
  fi
done
[ "$failures" -eq 0 ] || fail "$failures examples of the docs fail"
