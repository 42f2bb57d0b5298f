#!/usr/bin/env bash
# Makes banks with velbrin-cli, builds them with avr-gcc into a player of every clip, runs it in
# simavr and compares what it plays with the same bank built and played on the host:
#  - an ATmega328P bank under 32 KB, its ratios chosen by a flash budget, built as GNU C, ISO C
#    and from C++;
#  - an ATmega2560 bank over 64 KB with --far, whose pieces straddle the 64 KB boundary;
#  - an ATmega2560 bank of a 30-second clip at 8:2 with --far, compared by each clip's count of
#    samples and checksum, since sending its 240000 samples one by one would take minutes.
# Each linked program's largest object must be at most 32767 bytes. Prints the decoder's cycles
# per sample and flash, figures only, never checked against a limit.
#   avr_bank_test.sh CLIP_TOOL SOURCE_DIR VELBRIN_CLI
set -euo pipefail
clip_tool=$1
source_dir=$2
velbrin_cli=$3
source "$source_dir/tests/firmware/scripts/common.sh"

command -v avr-gcc >/dev/null || skip "avr-gcc not found (Debian: gcc-avr avr-libc)"
command -v avr-nm >/dev/null || skip "avr-nm not found (Debian: binutils-avr)"
command -v gcc >/dev/null || skip "gcc not found"
simulator=$(command -v simavr || command -v run_avr || true)
[ -n "$simulator" ] || skip "simavr not found (Debian: simavr)"
echo '#include <avr/io.h>' | avr-gcc -mmcu=atmega2560 -E -o /dev/null - 2>/dev/null ||
  skip "avr-libc not found (Debian: avr-libc)"

readonly clock_hz=16000000
readonly simulation_limit_s=240
readonly largest_object=32767
readonly warnings=(-Wall -Wextra -Wpedantic -Wshadow -Wconversion -Werror)
readonly bank_macros=('-DBANK_HEADER="sounds.h"' -DBANK_START=sounds_start -DBANK_CLIP=sounds_clip
  -DBANK_COUNT=SOUNDS_COUNT)
make_work_dir

# The synthetic clips, as WAVs: make_clips FOLDER COUNT...
make_clips() {
  local folder=$1
  shift
  mkdir -p "$folder"
  for count in "$@"; do
    mkdir -p "$folder/export-$count"
    "$clip_tool" "$folder/export-$count" 8:4 "$count" >/dev/null || fail "no clip of $count samples"
    cp "$folder/export-$count/clip.wav" "$folder/clip-$count.wav"
  done
}

# build_avr FOLDER MCU MODE [FLAGS...]: MODE is a C standard or c++ (the player compiled as C++,
# the bank and the decoder as C).
build_avr() {
  local folder=$1 mcu=$2 mode=$3
  shift 3
  local common=(-mmcu="$mcu" -DF_CPU="${clock_hz}UL" -Os "${warnings[@]}" "$@" -I"$folder"
    -I"$source_dir/firmware")
  local player="$source_dir/tests/firmware/avr/play_bank.c"
  local decoder="$source_dir/firmware/velbrin_decoder.c"
  if [ "$mode" = c++ ]; then
    avr-gcc -std=gnu11 "${common[@]}" -c "$decoder" -o "$folder/decoder.o" &&
      avr-gcc -std=gnu11 "${common[@]}" -c "$folder/sounds.c" -o "$folder/sounds.o" &&
      avr-g++ -std=gnu++11 -x c++ "${common[@]}" "${bank_macros[@]}" -c "$player" \
        -o "$folder/player.o" &&
      avr-gcc -mmcu="$mcu" "$folder/player.o" "$folder/sounds.o" "$folder/decoder.o" \
        -o "$folder/player.elf"
  else
    avr-gcc -std="$mode" "${common[@]}" "${bank_macros[@]}" "$player" "$folder/sounds.c" \
      "$decoder" -o "$folder/player.elf"
  fi
}

# The host's playing of the same bank, in the simulator's "+" and "=hh" lines (the AVR player
# plays the clips only).
play_on_host() {
  local folder=$1
  shift
  gcc -std=c99 "${warnings[@]}" "$@" "${bank_macros[@]}" -I"$folder" -I"$source_dir/firmware" \
    "$source_dir/tests/firmware/host/play_bank.c" "$folder/sounds.c" \
    "$source_dir/firmware/velbrin_decoder.c" -o "$folder/host_player" ||
    fail "the bank does not build on the host"
  "$folder/host_player" | sed -e '/^no clip /d' -e 's/^clip .*/+/' -e 's/^\([0-9a-f][0-9a-f]\)$/=\1/'
}

check_largest_object() {
  local elf=$1 label=$2
  local largest=0 address size type name
  while read -r address size type name; do
    [ $((0x$size)) -gt "$largest" ] && largest=$((0x$size))
  done < <(avr-nm -S "$elf" | awk 'NF == 4')
  [ "$largest" -le "$largest_object" ] ||
    fail "$label: the largest object takes $largest bytes, more than $largest_object"
  echo "$label: largest object $largest bytes"
}

# simulate FOLDER MCU LABEL: runs the player into FOLDER/simulator.log.
simulate() {
  local folder=$1 mcu=$2 label=$3
  timeout "$simulation_limit_s" "$simulator" -m "$mcu" -f "$clock_hz" "$folder/player.elf" \
    >"$folder/simulator.log" 2>&1 || fail "$label: the simulation did not end by itself"
}

# The host's playing in the lines of a player built with SEND_SUMS: "*COUNT FIRST SECOND" per clip.
sums_on_host() {
  play_on_host "$@" | awk '
    function flush() { if (clips++) print "*" count " " first " " second }
    BEGIN { digits = "0123456789abcdef" }
    /^[+]$/ { flush(); count = first = second = 0; next }
    /^=/ {
      sample = (index(digits, substr($0, 2, 1)) - 1) * 16 + index(digits, substr($0, 3, 1)) - 1
      count++
      first = (first + sample) % 65536
      second = (second + first) % 65536
    }
    END { flush() }'
}

print_cycles() {
  local folder=$1 mcu=$2 label=$3 played=$4
  local cycles samples most
  read -r cycles samples most < <(grep -o '#[0-9]* [0-9]* [0-9]*' "$folder/simulator.log" | tr -d '#')
  echo "$label: $played samples played on the $mcu equal the host's;" \
    "velbrin_decoder_next: $((cycles / samples)) cycles per sample on average, at most $most" \
    "(Timer1 reads included)"
}

# run_and_compare_sums FOLDER MCU LABEL [HOST FLAGS...]
run_and_compare_sums() {
  local folder=$1 mcu=$2 label=$3
  shift 3
  simulate "$folder" "$mcu" "$label"
  grep -o '[*][0-9]* [0-9]* [0-9]*' "$folder/simulator.log" >"$folder/played.txt" || true
  sums_on_host "$folder" "$@" >"$folder/expected.txt"
  diff -q "$folder/expected.txt" "$folder/played.txt" >/dev/null ||
    fail "$label: the $mcu plays other samples than the host (count, sums):
$(diff "$folder/expected.txt" "$folder/played.txt" | head -n 10)"
  print_cycles "$folder" "$mcu" "$label" "$(awk '{ sum += substr($1, 2) } END { print sum }' \
    "$folder/played.txt")"
}

# run_and_compare FOLDER MCU LABEL [HOST FLAGS...]
run_and_compare() {
  local folder=$1 mcu=$2 label=$3
  shift 3
  simulate "$folder" "$mcu" "$label"
  # The simulator ends each line it relays with '.'.
  grep -o '[+][.]\|=[0-9a-f][0-9a-f]' "$folder/simulator.log" | sed 's/^+[.]$/+/' \
    >"$folder/played.txt" || true
  play_on_host "$folder" "$@" >"$folder/expected.txt"
  diff -q "$folder/expected.txt" "$folder/played.txt" >/dev/null ||
    fail "$label: the $mcu plays other samples than the host:
$(diff "$folder/expected.txt" "$folder/played.txt" | head -n 10)"
  print_cycles "$folder" "$mcu" "$label" "$(grep -c '^=' "$folder/played.txt")"
}

# ATmega328P: three clips under 32 KB together, the budget mixing the ratios.
near="$work/near"
make_clips "$near" 4001 9000 12003
"$velbrin_cli" --quiet --bank sounds --flash-budget 9000 -d "$near" \
  "$near/clip-4001.wav" "$near/clip-9000.wav" "$near/clip-12003.wav" ||
  fail "velbrin-cli does not make the near bank"
grep -q VELBRIN_RATIO_8_2 "$near/sounds.c" && grep -q VELBRIN_RATIO_8_4 "$near/sounds.c" ||
  fail "the budget of the near bank should mix the ratios"
for mode in gnu11 c99 c++; do
  build_avr "$near" atmega328p "$mode" || fail "the near bank does not build as $mode"
  check_largest_object "$near/player.elf" "ATmega328P, $mode"
  run_and_compare "$near" atmega328p "ATmega328P, $mode"
done

# ATmega2560: two 65536-sample clips at 8:4 (two pieces each) and a short one, about 68 KB.
far="$work/far"
make_clips "$far" 65536 4001
cp "$far/clip-65536.wav" "$far/second-65536.wav"
"$velbrin_cli" --quiet --bank sounds --far -r 8:4 -d "$far" \
  "$far/clip-65536.wav" "$far/clip-4001.wav" "$far/second-65536.wav" ||
  fail "velbrin-cli does not make the far bank"
for mode in gnu11 c99; do
  build_avr "$far" atmega2560 "$mode" -DVELBRIN_FAR || fail "the far bank does not build as $mode"
  check_largest_object "$far/player.elf" "ATmega2560 --far, $mode"
  straddling=$(avr-nm -S "$far/player.elf" | while read -r address size type name; do
    [[ "$name" = sounds_piece_* ]] && [ $((0x$address)) -lt 65536 ] &&
      [ $((0x$address + 0x$size)) -gt 65536 ] && echo "$name"
  done || true)
  [ -n "$straddling" ] || fail "no piece of the far bank straddles the 64 KB boundary"
  echo "ATmega2560 --far, $mode: $straddling straddles the 64 KB boundary"
  run_and_compare "$far" atmega2560 "ATmega2560 --far, $mode" -DVELBRIN_FAR
done

# ATmega2560: a 30-second clip at 8:2, 60000 bytes, and a short one, with --far.
long="$work/long"
mkdir -p "$long"
"$clip_tool" --wav "$long/thirty.wav" 240000 || fail "no 30-second clip"
cp "$near/clip-4001.wav" "$long/short.wav"
"$velbrin_cli" --quiet --bank sounds --far -r 8:2 -d "$long" "$long/thirty.wav" "$long/short.wav" ||
  fail "velbrin-cli does not make the bank of a 30-second clip"
grep -q '60000 bytes in 2 pieces' "$long/sounds.c" ||
  fail "the 30-second clip should take 60000 bytes in 2 pieces"
build_avr "$long" atmega2560 gnu11 -DVELBRIN_FAR -DSEND_SUMS ||
  fail "the bank of a 30-second clip does not build"
check_largest_object "$long/player.elf" "ATmega2560 --far, 30 s at 8:2"
run_and_compare_sums "$long" atmega2560 "ATmega2560 --far, 30 s at 8:2" -DVELBRIN_FAR

# The decoder's flash, each way it is built.
for build in "atmega328p near" "atmega2560 near" "atmega2560 far -DVELBRIN_FAR"; do
  read -r mcu kind flags <<<"$build"
  avr-gcc -std=gnu11 -mmcu="$mcu" -Os $flags -c "$source_dir/firmware/velbrin_decoder.c" \
    -o "$work/decoder.o"
  echo "decoder, $kind, $mcu: $(avr-size "$work/decoder.o" | awk 'NR == 2 { print $1 }') bytes of flash"
done
