# The player's cycles per tick on the row's target: play_voices.c built with COUNT_CYCLES reads
# the target's cycle counter around each tick and writes the average and the worst; printed as
# figures, never checked. Sourced by target_test.sh for play_voices rows, with its variables and
# functions. Z80 has no counter, and qemu counts no cycles: the harness's average above is the
# Z80's figure.
if [ "$family" != z80 ] && [ "$family" != arm ]; then
  mkdir -p "$work/cycles"
  cycles_image=$work/cycles/program.elf
  [ "$family" = avr ] || [ "$family" = arm ] || cycles_image=$work/cycles/program.ihx
  build "$cycles_image" -DCOUNT_CYCLES -I"$targets" || fail "the cycle count does not build"
  simulate "$cycles_image" "$work/cycles/out.txt" >/dev/null
  counted=$(cat "$work/cycles/out.txt" "$work/cycles/out.txt.log" 2>/dev/null | tr -d '.\r' |
    grep -o 'average [0-9]* worst [0-9]*' | head -n 1)
  [ -n "$counted" ] || fail "the cycle count wrote nothing: $(tail -n 3 "$work/cycles/out.txt.log")"
  voices=$(grep -o 'VOICES=[0-9]*' <<<"${flags[*]}" | sed 's/VOICES=//' || true)
  unit="clock cycles"
  [ "$family" = mcs51 ] && unit="machine cycles (12 clocks each)"
  echo "$family $machine ${flags[*]}: the player's tick takes $counted $unit," \
    "for ${voices:-1} voice(s)"
fi
