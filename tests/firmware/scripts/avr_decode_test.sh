#!/usr/bin/env bash
# Decodes exported "adpcm_" arrays on a simulated ATmega328P and compares every sample it sends
# on UART0 with the "pcm_" array of the same conversion.
#   avr_decode_test.sh CLIP_TOOL SOURCE_DIR
set -euo pipefail
clip_tool=$1
source_dir=$2
source "$source_dir/tests/firmware/scripts/common.sh"

command -v avr-gcc >/dev/null || skip "avr-gcc not found (Debian: gcc-avr avr-libc)"
simulator=$(command -v simavr || command -v run_avr || true)
[ -n "$simulator" ] || skip "simavr not found (Debian: simavr)"
echo '#include <avr/io.h>' | avr-gcc -mmcu=atmega328p -E -o /dev/null - 2>/dev/null ||
  skip "avr-libc not found (Debian: avr-libc)"

readonly mcu=atmega328p
readonly clock_hz=16000000
readonly simulation_limit_s=60
readonly warnings=(-Wall -Wextra -Wpedantic -Wshadow -Wconversion -Werror)
make_work_dir

# Builds the test program for one clip folder as a firmware would: build_program FOLDER RATIO MODE
# where MODE is a C standard (the decoder reads through __flash in GNU C, pgm_read_byte in ISO
# C) or c++ (a C++ caller with PROGMEM arrays, the decoder compiled as C).
build_program() {
  local folder=$1 ratio_value=$2 mode=$3
  local common=(-mmcu="$mcu" -DF_CPU="${clock_hz}UL" -Os "${warnings[@]}" -I"$folder"
    -I"$source_dir/firmware")
  local program=(-DCLIP_HEADER='"adpcm_clip.h"' -DCLIP_RATIO="$ratio_value"
    "$source_dir/tests/firmware/avr/decode_clip.c")
  local decoder="$source_dir/firmware/velbrin_decoder.c"
  if [ "$mode" = c++ ]; then
    avr-gcc -std=gnu11 "${common[@]}" -c "$decoder" -o "$folder/decoder.o" &&
      avr-g++ -std=gnu++11 -x c++ "${common[@]}" -c "${program[@]}" -o "$folder/program.o" &&
      avr-gcc -mmcu="$mcu" "$folder/program.o" "$folder/decoder.o" -o "$folder/decode_clip.elf"
  else
    avr-gcc -std="$mode" "${common[@]}" "${program[@]}" "$decoder" -o "$folder/decode_clip.elf"
  fi
}

# ratio, samples, debug, build, encoder: both ratios, both predictor bases, every way a firmware
# may build the decoder, counts whose last samples have no exported code (odd for 8:4, one
# short of a whole byte for 8:2), and the optimal encoder's codes, which the same decoder plays.
cases=("8:4 4001 1 gnu99 standard" "8:2 4003 0 gnu99 standard" "8:4 4001 0 c99 standard"
  "8:2 4003 1 c++ standard" "8:4 4001 1 gnu99 optimal" "8:2 4003 0 c99 optimal")
for case in "${cases[@]}"; do
  read -r ratio count debug mode encoder <<<"$case"
  clip="$work/${ratio/:/-}-$mode-$encoder"
  label="$ratio built as $mode, $encoder encoder"
  export_clip "$clip" "$ratio" "$count" "$debug" "$encoder"
  ratio_value=VELBRIN_RATIO_8_4
  [ "$ratio" = "8:2" ] && ratio_value=VELBRIN_RATIO_8_2
  build_program "$clip" "$ratio_value" "$mode" || fail "$label: the test program does not build"

  timeout "$simulation_limit_s" "$simulator" -m "$mcu" -f "$clock_hz" "$clip/decode_clip.elf" \
    >"$clip/simulator.log" 2>&1 || fail "$label: the simulation did not end by itself"
  grep -o '=[0-9a-f][0-9a-f]' "$clip/simulator.log" | sed 's/^=//' >"$clip/played.txt" || true

  played=$(wc -l <"$clip/played.txt")
  per_byte=2
  [ "$ratio" = "8:2" ] && per_byte=4
  expected=$((count / per_byte * per_byte))
  [ "$played" -eq "$expected" ] || fail "$label: played $played samples, expected $expected"
  array_values "$clip/pcm_clip.h" | head -n "$played" >"$clip/expected.txt"
  diff -q "$clip/expected.txt" "$clip/played.txt" >/dev/null ||
    fail "$label: the decoded samples differ from the pcm_ array:
$(diff "$clip/expected.txt" "$clip/played.txt" | head -n 10)"
  echo "$label: $played samples decoded on the $mcu equal the pcm_ array"
done
