#!/usr/bin/env bash
# Builds a test program with the firmware's sources, a bank and a single clip's header for one
# target with its own toolchain, runs it in the target's simulator and compares the text it
# writes with the same program built and run on the host, byte for byte. Prints the decoder's
# code size and, where the simulator counts cycles, the program's cycles per sample (figures
# only, never checked).
#   target_test.sh CLIP_TOOL SOURCE_DIR VELBRIN_CLI PROGRAM FAMILY MACHINE [FLAGS...]
# PROGRAM is a program of tests/firmware/targets without its .c (decode_all), or - for the row's
# board example alone; a program includes
# PORT_HEADER for its output and may honour TIMING_ONLY and TIMING_BASELINE (see decode_all.c).
# FAMILY picks the toolchain and the simulator: avr (avr-gcc, simavr), mcs51, stm8, z80 (SDCC,
# uCsim's s51, sstm8, sz80) or arm (arm-none-eabi-gcc, qemu-system-arm with semihosting);
# MACHINE is what the simulator is told to be; FLAGS go to every compilation.
set -euo pipefail
clip_tool=$1
source_dir=$2
velbrin_cli=$3
program_name=$4
family=$5
machine=$6
shift 6
flags=("$@")
source "$source_dir/tests/firmware/scripts/common.sh"

readonly simulation_limit_s=120
readonly targets="$source_dir/tests/firmware/targets"
readonly decoder="$source_dir/firmware/velbrin_decoder.c"

need() {
  command -v "$1" >/dev/null || skip "$1 not found (Debian: $2)"
}

case $family in
  avr) need avr-gcc "gcc-avr avr-libc"; need simavr simavr ;;
  mcs51) need sdcc sdcc; need s51 sdcc-ucsim ;;
  stm8) need sdcc sdcc; need sstm8 sdcc-ucsim ;;
  z80) need sdcc sdcc; need sz80 sdcc-ucsim ;;
  arm) need arm-none-eabi-gcc "gcc-arm-none-eabi libnewlib-arm-none-eabi"
    need qemu-system-arm qemu-system-arm ;;
  *) fail "no such family: $family" ;;
esac
need gcc gcc
make_work_dir

# The keyword the single header's array is written with: the target's own.
storage=const
case "$family ${flags[*]} " in
  *" -DVELBRIN_FLASH=__code "*) storage=sdcc ;;
  "avr "*" -std=c99 "*) storage=progmem ;;
  "avr "*) storage=avr-gcc ;;
esac

# The clips: a single 8:4 array, the same at 4000/s and, filtered, at 6000/s, and a bank whose
# budget mixes the ratios (far when the target is built for it; with the target's keyword where
# it has a memory space of its own), its clips played through the post filter, so that every path
# of the decoder runs.
export_clip "$work/single" 8:4 2001 1
"$velbrin_cli" --quiet --storage "$storage" -t adpcm.h -n clip -d "$work" \
  "$work/single/clip.wav" || fail "velbrin-cli does not write the single header"
"$velbrin_cli" --quiet --storage "$storage" -t adpcm.h -n slow -d "$work" --rate 4000 \
  "$work/single/clip.wav" || fail "velbrin-cli does not write the 4000/s header"
"$velbrin_cli" --quiet --storage "$storage" -t adpcm.h -n slow_filtered -d "$work" --rate 6000 \
  --filter on -r 8:2 "$work/single/clip.wav" || fail "velbrin-cli does not write the 6000/s header"
for count in 1501 2003; do
  export_clip "$work/export-$count" 8:4 "$count" 0
  cp "$work/export-$count/clip.wav" "$work/clip-$count.wav"
done
bank_options=(--flash-budget 1200 --filter on)
[ "$storage" = sdcc ] && bank_options+=(--storage sdcc)
host_flags=()
if [[ " ${flags[*]} " = *" -DVELBRIN_FAR "* ]]; then
  bank_options+=(--far)
  host_flags+=(-DVELBRIN_FAR)
fi
# The player's voice count shapes what the program plays, on the host too.
for flag in "${flags[@]}"; do
  [[ $flag != -DVELBRIN_PLAYER_VOICES=* ]] || host_flags+=("$flag")
done
"$velbrin_cli" --quiet --bank sounds "${bank_options[@]}" -d "$work" "$work/clip-1501.wav" \
  "$work/clip-2003.wav" || fail "velbrin-cli does not make the bank"
grep -q VELBRIN_RATIO_8_2 "$work/sounds.c" && grep -q VELBRIN_RATIO_8_4 "$work/sounds.c" ||
  fail "the budget of the bank should mix the ratios"
grep -q VELBRIN_POST_FILTER_TWO_TAP "$work/sounds.c" || fail "the bank should play its clips filtered"
program=(-DCLIP_RATIO=VELBRIN_RATIO_8_4 -I"$work" -I"$source_dir/firmware")
# Every source of the firmware library, so that what a firmware may compile builds everywhere.
sources=("$targets/$program_name.c" "$work/sounds.c" "$source_dir"/firmware/*.c)

# build OUTPUT [DEFINES...]: the program for the target.
build() {
  local output=$1
  shift
  case $family in
    avr) avr-gcc -std=gnu11 -Os -Wall -Wextra -Werror "${flags[@]}" -DF_CPU=16000000UL \
      -DPORT_HEADER='"port_avr.h"' "${program[@]}" "$@" "${sources[@]}" -o "$output" ;;
    arm) arm-none-eabi-gcc -std=c99 -Os -mthumb -Wall -Wextra -Werror "${flags[@]}" \
      -DPORT_HEADER='"port_semihosting.h"' "${program[@]}" "$@" -nostartfiles -T"$targets/arm.ld" \
      -Wl,--defsym=RAM_SIZE=16K "$targets/arm_start.c" "${sources[@]}" -lgcc -o "$output" ;;
    *) build_sdcc "$output" "$@" ;;
  esac
}

build_sdcc() {
  local output=$1
  shift
  local objects=() source object
  for source in "${sources[@]}"; do
    object="$(dirname "$output")/$(basename "$source" .c).rel"
    sdcc -m"$family" "${flags[@]}" -DPORT_HEADER='"port_ucsim.h"' -I"$targets" "${program[@]}" \
      "$@" -c "$source" -o "$object" >/dev/null || return 1
    objects+=("$object")
  done
  sdcc -m"$family" "${flags[@]}" "${objects[@]}" -o "$output" >/dev/null
}

decoder_size() {
  local folder=$work/size
  mkdir -p "$folder"
  case $family in
    avr) avr-gcc -std=gnu11 -Os "${flags[@]}" -c "$decoder" -o "$folder/decoder.o" &&
      avr-size "$folder/decoder.o" | awk 'NR == 2 { print $1 + $2 }' ;;
    arm) arm-none-eabi-gcc -std=c99 -Os -mthumb "${flags[@]}" -c "$decoder" -o "$folder/decoder.o" &&
      arm-none-eabi-size "$folder/decoder.o" | awk 'NR == 2 { print $1 + $2 }' ;;
    *) sdcc -m"$family" "${flags[@]}" -c "$decoder" -o "$folder/decoder.rel" >/dev/null &&
      code_bytes "$folder/decoder.sym" ;;
  esac
}

# The bytes of code and constants an SDCC object's symbol file lists (its sizes are hex).
code_bytes() {
  local sum=0 size
  for size in $(awk '$3 == "size" && $2 ~ /^(_?CODE|CSEG|CONST|HOME)$/ { print $4 }' "$1"); do
    sum=$((sum + 0x$size))
  done
  echo "$sum"
}

# simulate IMAGE OUTPUT: runs the image until it stops itself; its text goes to OUTPUT. For the
# uCsim targets, prints the cycles simulated.
simulate() {
  local image=$1 output=$2
  case $family in
    avr) timeout "$simulation_limit_s" simavr -m "$machine" -f 16000000 "$image" >"$output.log" 2>&1 ||
      fail "the simulation did not end by itself: $(tail -n 3 "$output.log")"
      # simavr relays each line the UART sent in green, ending it with '.'.
      sed -n 's/^.*\x1b\[32m\(.*\)[.]$/\1/p' "$output.log" >"$output" ;;
    arm) timeout "$simulation_limit_s" qemu-system-arm -M "$machine" -nographic -monitor none \
      -serial none -chardev "file,id=semihosting,path=$output" \
      -semihosting-config enable=on,target=native,chardev=semihosting -kernel "$image" \
      >"$output.log" 2>&1 || fail "the simulation did not end by itself: $(tail -n 3 "$output.log")" ;;
    *) simulate_ucsim "$image" "$output" ;;
  esac
}

simulate_ucsim() {
  local image=$1 output=$2 simulator interface
  case $family in
    mcs51) simulator=(s51) interface='xram[0xffff]' ;;
    stm8) simulator=(sstm8 -t "$machine") interface='rom[0x1000]' ;;
    z80) simulator=(sz80) interface='rom[0x7fff]' ;;
  esac
  printf 'run\nquit\n' | timeout "$simulation_limit_s" "${simulator[@]}" \
    -I "if=$interface,out=$output" "$image" >"$output.log" 2>&1 ||
    fail "the simulation did not end by itself: $(tail -n 3 "$output.log")"
  grep -q 'Program stopped itself' "$output.log" ||
    fail "the program did not stop itself: $(tail -n 3 "$output.log")"
  sed -n 's/^Simulated \([0-9]*\) ticks.*/\1/p' "$output.log"
}

# No program ("-"): a target whose simulator gives it no way to write text (the ATtiny85 has no
# UART) runs its board example alone.
if [ "$program_name" = - ]; then
  source "$source_dir/tests/firmware/scripts/board_example.sh"
  exit 0
fi

image=$work/program.elf
[ "$family" = avr ] || [ "$family" = arm ] || image=$work/program.ihx
build "$image" || fail "the program does not build for $family ${flags[*]}"
simulate "$image" "$work/played.txt" >/dev/null
# The host reads the same bytes as plain const arrays.
gcc -std=c99 -Wall -Wextra -Werror "${host_flags[@]}" -D__code= -D__flash= \
  -DPORT_HEADER='"port_host.h"' -I"$targets" -I"$targets/host" "${program[@]}" "${sources[@]}" \
  -o "$work/host" || fail "the program does not build on the host"
"$work/host" >"$work/expected.txt"
diff -q "$work/expected.txt" "$work/played.txt" >/dev/null ||
  fail "$family ${flags[*]} decodes other samples than the host:
$(diff "$work/expected.txt" "$work/played.txt" | head -n 10)"
samples=$(grep -c -v '^+' "$work/expected.txt")
echo "$family $machine ${flags[*]}: $samples samples decoded equal the host's;" \
  "the decoder takes $(decoder_size) bytes of code"

# SDCC's 8051 overlays the parameters and locals of functions that call no other in one shared
# area (OSEG); none of the decoder's, the player's or the bank's may lie there, or an interrupt
# while main starts a clip would overwrite them.
if [ "$family" = mcs51 ]; then
  for unit in velbrin_decoder velbrin_player sounds; do
    overlaid=$(awk '/^[ \t]*\.area/ { area = $2 } area == "OSEG" && /^[A-Za-z_][A-Za-z0-9_]*:/' \
      "$work/$unit.asm")
    [ -z "$overlaid" ] || fail "$unit.c keeps parameters in the overlaid area: $overlaid"
  done
fi

# Nor may what the tick runs call a helper of SDCC's 8051 library (multiplying, dividing,
# copying): those keep their parameters in the overlaid area too, which `main` uses in the same
# helpers. Only the reads and writes through generic pointers, which work in registers alone, may
# be called. The other SDCC ports pass their helpers' parameters on the stack.
if [ "$family" = mcs51 ]; then
  for unit in velbrin_decoder velbrin_player sounds; do
    helpers=$(grep -Eo '^[[:space:]]+(l?call|acall|l?jmp)[[:space:]]+__[A-Za-z0-9_]+' \
      "$work/$unit.asm" | awk '{ print $2 }' | grep -Ev '^__gptr(get|put)$' | sort -u || true)
    [ -z "$helpers" ] || fail "$unit.c calls the library's helpers:" $helpers
  done
fi

# A decoder built without the row's memory-space defines must not link with the program built
# with them: the mismatch would misread every pointer.
storage_flags=()
other_flags=()
for flag in "${flags[@]}"; do
  case $flag in
    -DVELBRIN_FLASH=* | -DVELBRIN_RAM=* | -DVELBRIN_FAR) storage_flags+=("$flag") ;;
    *) other_flags+=("$flag") ;;
  esac
done
if [ ${#storage_flags[@]} -gt 0 ]; then
  mismatch=$work/mismatch
  mkdir -p "$mismatch"
  case $family in
    avr) avr-gcc -std=gnu11 -Os "${other_flags[@]}" -c "$decoder" -o "$mismatch/decoder.o" &&
      avr-gcc -std=gnu11 -Os "${flags[@]}" -DF_CPU=16000000UL -DPORT_HEADER='"port_avr.h"' \
        "${program[@]}" "${sources[@]/$decoder/$mismatch/decoder.o}" \
        -o "$mismatch/program.elf" >"$mismatch/link.log" 2>&1 && linked=yes || linked=no ;;
    *) cp "$work"/*.rel "$mismatch/" &&
      sdcc -m"$family" "${other_flags[@]}" -c "$decoder" -o "$mismatch/velbrin_decoder.rel" \
        >/dev/null && sdcc -m"$family" "${flags[@]}" "$mismatch"/*.rel -o "$mismatch/program.ihx" \
        >"$mismatch/link.log" 2>&1 && linked=yes || linked=no ;;
  esac
  [ "$linked" = no ] && grep -q 'velbrin_decoder_[a-z_]*_rom_' "$mismatch/link.log" ||
    fail "a decoder built without ${storage_flags[*]} links with a program built with them:
$(cat "$mismatch/link.log")"
  echo "$family $machine: a decoder built without ${storage_flags[*]} does not link:" \
    "$(grep -o 'velbrin_decoder_[a-z_]*_rom_[a-z_]*' "$mismatch/link.log" | head -n 1)"
fi

# A near bank larger than the target's 16-bit data pointers reach must stop the build with a
# message, not wrap round into other data: STM8's flash begins at 0x8000, so 32 KB is the most.
if [ "$family" = stm8 ]; then
  large=$work/large
  export_clip "$large/export" 8:4 33000 0
  cp "$large/export/clip.wav" "$large/first.wav"
  cp "$large/export/clip.wav" "$large/second.wav"
  "$velbrin_cli" --quiet --bank large -d "$large" "$large/first.wav" "$large/second.wav" ||
    fail "velbrin-cli does not make the large bank"
  if sdcc -mstm8 "${flags[@]}" -I"$source_dir/firmware" -c "$large/large.c" \
    -o "$large/large.rel" >"$large/build.log" 2>&1; then
    fail "a bank of 33000 bytes builds for the STM8"
  fi
  grep -q "large takes 33000 bytes, more than this target's 16-bit data pointers reach" \
    "$large/build.log" || fail "the large bank fails without its message: $(cat "$large/build.log")"
  [ ! -e "$large/large.rel" ] || fail "the large bank's failed build left an object"
  echo "$family $machine: a bank of 33000 bytes stops the build: $(grep -o 'large takes.*' \
    "$large/build.log" | head -n 1)"
fi

# The cycles: the decoding loop alone, less the same program that does not decode.
case $program_name:$family in
  main_beside_tick:*) ;;
  *:mcs51 | *:stm8 | *:z80)
    mkdir -p "$work/timing" "$work/baseline"
    build "$work/timing/program.ihx" -DTIMING_ONLY && build "$work/baseline/program.ihx" \
      -DTIMING_BASELINE || fail "the timing programs do not build"
    decoding=$(simulate "$work/timing/program.ihx" "$work/timing/out.txt")
    baseline=$(simulate "$work/baseline/program.ihx" "$work/baseline/out.txt")
    cycles=$(((decoding - baseline) / samples))
    # A classic 8051 takes 12 clocks per machine cycle.
    [ "$family" = mcs51 ] && cycles="$cycles ($((cycles / 12)) machine cycles)"
    echo "$family $machine ${flags[*]}: $cycles clock cycles per sample on average" \
      "(the call and velbrin_decoder_done included)"
    ;;
esac

[ -z "${BOARD_EXAMPLE:-}" ] || source "$source_dir/tests/firmware/scripts/board_example.sh"
[ "$program_name" != play_voices ] || source "$source_dir/tests/firmware/scripts/player_cycles.sh"
