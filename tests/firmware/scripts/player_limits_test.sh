#!/usr/bin/env bash
# The player's build-time choices: what it cannot do stops the compilation with a message naming
# the choice, and the limits themselves build. A voice count past a byte used to hang
# velbrin_player_init, and a ramp step of 0 never reached mid-scale.
#   player_limits_test.sh SOURCE_DIR C_COMPILER
set -euo pipefail
source_dir=$1
compiler=$2
check_kind=firmware
source "$source_dir/tests/support/checks.sh"
make_work_dir

# defines|what the compiler must say; an empty message: it must build.
cases=(
  "-DVELBRIN_PLAYER_VOICES=0|VELBRIN_PLAYER_VOICES must be a number from 1 to 128"
  "-DVELBRIN_PLAYER_VOICES=129|VELBRIN_PLAYER_VOICES must be a number from 1 to 128"
  "-DVELBRIN_PLAYER_VOICES=256|VELBRIN_PLAYER_VOICES must be a number from 1 to 128"
  "-DVELBRIN_PLAYER_VOICES=four|VELBRIN_PLAYER_VOICES must be a number from 1 to 128"
  "-DVELBRIN_PLAYER_RAMP_STEP=0|VELBRIN_PLAYER_RAMP_STEP must be a number from 1 to 128"
  "-DVELBRIN_PLAYER_RAMP_STEP=129|VELBRIN_PLAYER_RAMP_STEP must be a number from 1 to 128"
  "-DVELBRIN_PLAYER_VOICES=128 -DVELBRIN_PLAYER_RAMP_STEP=128|"
  "-DVELBRIN_PLAYER_VOICES=1 -DVELBRIN_PLAYER_RAMP_STEP=1|")
for row in "${cases[@]}"; do
  defines=${row%%|*}
  message=${row#*|}
  # shellcheck disable=SC2086 # the row's defines, one word each
  if "$compiler" -std=c99 -Wall -Wextra -Werror $defines -I"$source_dir/firmware" \
    -c "$source_dir/firmware/velbrin_player.c" -o "$work/player.o" >"$work/log" 2>&1; then
    [ -z "$message" ] || fail "$defines builds; it should stop with: $message"
  else
    [ -n "$message" ] || fail "$defines does not build: $(cat "$work/log")"
    grep -qF "$message" "$work/log" || fail "$defines stops without its message: $(cat "$work/log")"
  fi
done
echo "${#cases[@]} choices: the impossible ones stop the build with their message"
