#!/usr/bin/env bash
# Velbrin added to a firmware project's build as a source tree (add_subdirectory): the consumer
# uses the freshly built velbrin-cli under the same name as the installed one.
#   source_tree_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build_dir=$1
source_dir=$2
source "$source_dir/tests/packaging/common.sh"
clip=$source_dir/examples/hello.wav
export SOURCE_DATE_EPOCH=1700000000

make_work_dir
tree=$work/consumer
cmake -S "$source_dir/tests/packaging/consumer" -B "$tree" -G Ninja -DCLIP="$clip" \
  -DVELBRIN_SOURCE_DIR="$source_dir" >"$tree.log" 2>&1 ||
  fail "the consumer does not configure with Velbrin's source tree: $(cat "$tree.log")"
# Inside another project Velbrin leaves out its dialog, tests and benchmarks.
for folder in app ui tests bench; do
  [ ! -e "$tree/velbrin/$folder" ] || fail "the consumer's build configures Velbrin's $folder/"
done
cmake --build "$tree" >"$tree.build.log" || fail "the consumer does not build: $(cat "$tree.build.log")"

mkdir "$work/expected"
"$build_dir/cli/velbrin-cli" --quiet --outputs adpcm.h --name clip --dir "$work/expected" "$clip"
cmp "$work/expected/adpcm_clip.h" "$tree/adpcm_clip.h" ||
  fail "the generated header differs from the build tree's"
"$tree/player" || fail "the player built with the decoder's sources did not play the clip"
"$tree/talking_clock" || fail "the talking clock did not play its bank named time"
"$tree/doorbell" || fail "the doorbell did not play its bank"
echo "source tree: built velbrin-cli, generated adpcm_clip.h and two programs' banks, built and ran them"
