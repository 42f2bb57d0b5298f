# The row's board example (examples/boards/$BOARD_EXAMPLE), built as its users build it with the
# row's flags and the bank target_test.sh made, run in the simulator; every value it writes to its
# output must be the host's playing of the same requests, byte for byte, and nothing but
# mid-scale may follow. Sourced by target_test.sh, with its variables and functions.
readonly board_folder=$source_dir/examples/boards/$BOARD_EXAMPLE
readonly player_source=$source_dir/firmware/velbrin_player.c
board_includes=(-I"$work" -I"$source_dir/firmware" -I"$source_dir/examples/boards")
board_sources=("$board_folder/main.c" "$work/sounds.c" "$decoder" "$player_source")
mkdir -p "$work/board"

# Writes the values the example wrote to its output, one two-digit hex value per line, to
# $work/board/written.txt, and what the simulator says of them to $work/board/timing.txt.
run_board_example() {
  case $family in
    avr)
      [ -x "${TRACE_REGISTER:-}" ] || fail "no register tracer (Debian: libsimavr-dev libelf-dev)"
      # OCR2A, at the same data address on both ATmegas; the ATtiny85's OCR1A.
      local hz=16000000 register=0xb3
      [ "$machine" != attiny85 ] || { hz=8000000 register=0x4e; }
      avr-gcc -std=gnu11 -Os -Wall -Wextra -Werror "${flags[@]}" -DF_CPU="${hz}UL" \
        -DVELBRIN_SIMULATION "${board_includes[@]}" "${board_sources[@]}" \
        -o "$work/board/board.elf" || fail "the $BOARD_EXAMPLE example does not build"
      timeout "$simulation_limit_s" "$TRACE_REGISTER" "$machine" "$hz" "$work/board/board.elf" \
        "$register" >"$work/board/trace.txt" 2>"$work/board/timing.txt" ||
        fail "the $BOARD_EXAMPLE example did not end by itself: $(tail -n 3 "$work/board/timing.txt")"
      grep -x '[0-9a-f][0-9a-f]' "$work/board/trace.txt" >"$work/board/written.txt" || true
      ;;
    mcs51) trace_ucsim s51 sfr 0x90 ;;                      # P1
    stm8) trace_ucsim "sstm8 -t $machine" rom 0x5310 ;; # TIM2_CCR1L
    arm) trace_qemu ;;
    *) fail "no board example for $family" ;;
  esac
}

# trace_ucsim SIMULATOR MEMORY ADDRESS: a write breakpoint on the output prints each value and
# runs on; a breakpoint at the example's rest() ends the run.
trace_ucsim() {
  local simulator=$1 memory=$2 address=$3 rest
  build_board_sdcc
  rest=$(awk '{ for (i = 1; i < NF; ++i) if ($(i + 1) == "_rest") print $i }' \
    "$work/board/board.map" | head -n 1)
  [ -n "$rest" ] || fail "the $BOARD_EXAMPLE example has no rest()"
  # shellcheck disable=SC2086 # the simulator's name and its options
  printf 'break %s w %s\ncommands 1 expression /x %s[%s]\\; run\nbreak 0x%s\nrun\nquit\n' \
    "$memory" "$address" "$memory" "$address" "$rest" |
    timeout "$simulation_limit_s" $simulator "$work/board/board.ihx" >"$work/board/trace.txt" 2>&1 ||
    fail "the $BOARD_EXAMPLE example did not end: $(tail -n 3 "$work/board/trace.txt")"
  grep -x '[0-9a-f][0-9a-f]\?' "$work/board/trace.txt" | while read -r value; do
    printf '%02x\n' "0x$value"
  done >"$work/board/written.txt"
  echo "$(wc -l <"$work/board/written.txt") writes" >"$work/board/timing.txt"
}

# qemu's trace of the GPIO ports' writes: the data register of port B, every bit unmasked.
trace_qemu() {
  arm-none-eabi-gcc -std=c99 -Os -mthumb -Wall -Wextra -Werror "${flags[@]}" -DVELBRIN_SIMULATION \
    "${board_includes[@]}" -nostartfiles -T"$targets/arm.ld" -Wl,--defsym=RAM_SIZE=16K \
    "${board_sources[@]}" -lgcc -o "$work/board/board.elf" ||
    fail "the $BOARD_EXAMPLE example does not build"
  timeout "$simulation_limit_s" qemu-system-arm -M "$machine" -nographic -monitor none \
    -serial none -semihosting-config enable=on,target=native -d trace:pl061_write \
    -D "$work/board/trace.txt" -kernel "$work/board/board.elf" >"$work/board/qemu.log" 2>&1 ||
    fail "the $BOARD_EXAMPLE example did not end: $(tail -n 3 "$work/board/qemu.log")"
  sed -n 's/^pl061_write .* offset 0x3fc value 0x\([0-9a-f]*\)$/\1/p' "$work/board/trace.txt" |
    while read -r value; do
      printf '%02x\n' "0x$value"
    done >"$work/board/written.txt"
  echo "$(wc -l <"$work/board/written.txt") writes" >"$work/board/timing.txt"
}

build_board_sdcc() {
  local objects=() source object
  for source in "${board_sources[@]}"; do
    object=$work/board/$(basename "$source" .c).rel
    sdcc -m"$family" "${flags[@]}" "${board_includes[@]}" -c "$source" -o "$object" >/dev/null ||
      fail "the $BOARD_EXAMPLE example does not build: $source"
    objects+=("$object")
  done
  sdcc -m"$family" "${flags[@]}" "${objects[@]}" -o "$work/board/board.ihx" >/dev/null ||
    fail "the $BOARD_EXAMPLE example does not link"
}

run_board_example
gcc -std=c99 -Wall -Wextra -Werror "${host_flags[@]}" -D__code= -D__flash= "${board_includes[@]}" \
  "$source_dir/tests/firmware/host/play_board.c" "$work/sounds.c" "$decoder" "$player_source" \
  -o "$work/board/host" || fail "the board's playing does not build on the host"
"$work/board/host" >"$work/board/expected.txt"
expected_count=$(wc -l <"$work/board/expected.txt")
head -n "$expected_count" "$work/board/written.txt" | cmp -s - "$work/board/expected.txt" ||
  fail "the $BOARD_EXAMPLE example writes other values than the host plays:
$(head -n "$expected_count" "$work/board/written.txt" | diff "$work/board/expected.txt" - | head -n 10)"
if tail -n +"$((expected_count + 1))" "$work/board/written.txt" | grep -qvx 80; then
  fail "the $BOARD_EXAMPLE example writes more than mid-scale after its clips"
fi
echo "$BOARD_EXAMPLE example: its $expected_count output writes equal the host's;" \
  "$(cat "$work/board/timing.txt")"
