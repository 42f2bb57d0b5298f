#!/usr/bin/env bash
# Configures examples/avr-player against Velbrin installed into a temporary prefix, cross-builds it
# with avr-gcc and Ninja, runs it in simavr and compares the samples it plays with the "pcm_"
# arrays of single runs of its clips; then checks that a second build does nothing and that a
# touched clip remakes its own bank only.
#   avr_player_test.sh SOURCE_DIR BUILD_DIR VELBRIN_CLI
set -euo pipefail
source_dir=$1
build_dir=$2
velbrin_cli=$3
source "$source_dir/tests/firmware/scripts/common.sh"

command -v avr-gcc >/dev/null || skip "avr-gcc not found (Debian: gcc-avr avr-libc)"
command -v ninja >/dev/null || skip "ninja not found (Debian: ninja-build)"
simulator=$(command -v simavr || command -v run_avr || true)
[ -n "$simulator" ] || skip "simavr not found (Debian: simavr)"
make_work_dir

prefix="$work/prefix"
cmake --install "$build_dir" --prefix "$prefix" >/dev/null || fail "cmake --install failed"
config="$prefix/lib/cmake/Velbrin/VelbrinConfig.cmake"
[ -f "$config" ] || fail "cmake --install put no package config at $config"

# The example beside the clip it takes from the folder above, as in the source tree.
mkdir -p "$work/examples"
cp -r "$source_dir/examples/avr-player" "$work/examples/"
cp "$source_dir/examples/hello.wav" "$work/examples/"
project="$work/examples/avr-player"
build="$work/build"
cmake -S "$project" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$project/avr-gcc.cmake" \
  -DCMAKE_PREFIX_PATH="$prefix" -DPLAYER_TRACE=ON >"$work/configure.log" 2>&1 ||
  fail "the example does not configure:
$(tail -n 20 "$work/configure.log")"
cmake --build "$build" >"$work/build.log" 2>&1 || fail "the example does not build:
$(tail -n 20 "$work/build.log")"

grep -q -- '--flash-size 32768' "$build/build.ninja" ||
  fail "the sounds bank's FLASH_SIZE does not reach velbrin-cli"

timeout 120 "$simulator" -m atmega328p -f 16000000 "$build/player.elf" >"$work/simulator.log" 2>&1 ||
  fail "the simulation did not end by itself"
grep -o '=[0-9a-f][0-9a-f]' "$work/simulator.log" | sed 's/^=//' >"$work/played.txt" || true

# What the host decodes: the whole-byte samples of each clip's pcm_ array, in playing order.
expected_samples() {
  local wav=$1 ratio=$2 per_byte=$3 folder="$work/single-$2"
  mkdir -p "$folder"
  "$velbrin_cli" --quiet -r "$ratio" -t pcm.h -n clip -d "$folder" "$wav" ||
    fail "velbrin-cli does not convert $wav"
  local size
  size=$(array_values "$folder/pcm_clip.h" | wc -l)
  array_values "$folder/pcm_clip.h" | head -n $((size / per_byte * per_byte))
}
{
  expected_samples "$work/examples/hello.wav" 8:4 2
  expected_samples "$project/clips/chime.wav" 8:2 4
} >"$work/expected.txt"
diff -q "$work/expected.txt" "$work/played.txt" >/dev/null ||
  fail "the example plays other samples than the host decodes:
$(diff "$work/expected.txt" "$work/played.txt" | head -n 10)"
echo "the example played $(wc -l <"$work/played.txt") samples on the ATmega328P, as the host decodes"

cmake --build "$build" >"$work/again.log" 2>&1
grep -q 'no work to do' "$work/again.log" || fail "a second build did something:
$(cat "$work/again.log")"
echo "a second build does nothing"

touch "$work/examples/hello.wav"
cmake --build "$build" >"$work/touched.log" 2>&1 || fail "the build after touching a clip failed"
grep -q 'Making sound bank sounds' "$work/touched.log" || fail "the touched clip's bank was not remade"
! grep -q 'Making sound bank chimes' "$work/touched.log" || fail "the other bank was remade too"
echo "a touched clip remakes its own bank only"
