#!/usr/bin/env bash
# Installs the Arduino library's zip as the IDE does (unpacked into a libraries folder) and checks
# it as the Library Manager and a user see it: every field library.properties must have, a
# keywords.txt of TAB-separated known kinds, and every example building with Debian's
# arduino-builder and core for every board the library names (the core built once per board and
# reused), an AVR board it does not name stopping at its #error, a header written with the
# default settings compiling in a sketch, and sketches of four voices and of a header written with
# --filter on (which must play what velbrin-cli's listening copy holds). Then runs the builds in
# simavr, tracing the output compare register, and compares every value written with the same
# sketch played on the host (tests/firmware/host/arduino/run_sketch.cpp), byte for byte: the runs of mid-scale before and
# between clips are counted as one, and PlayBank's gap between its two plays, which millis()
# times, must be five seconds of samples. Prints each board's size, the cycles between two
# writes and the share of the time in interrupts. Last, a bank of 70 KB on the Mega 2560:
# made with --far it builds with no defines and its clip past 64 KB plays as on the host; near, it
# stops at its #error.
# The figures of that run are written to FIGURES as the table of docs/firmware.md, which must
# hold them as they are.
#   arduino_library_test.sh SOURCE_DIR ZIP TRACE_REGISTER VELBRIN_CLI FIGURES
set -euo pipefail
source_dir=$1
zip=$2
trace_register=$3
velbrin_cli=$4
figures=$5
check_kind=firmware
source "$source_dir/tests/support/checks.sh"

command -v arduino-builder >/dev/null || skip "arduino-builder not found (Debian: arduino-builder)"
[ -d /usr/share/arduino/hardware/arduino/avr ] || skip "no Arduino core (Debian: arduino-core-avr)"
command -v unzip >/dev/null || skip "unzip not found (Debian: unzip)"
[ -f "$zip" ] || fail "no library zip: $zip (cmake --build <build> --target arduino-library; Debian: zip)"
[ -x "$trace_register" ] || fail "no register tracer (Debian: libsimavr-dev libelf-dev)"
make_work_dir

# name|fqbn|simavr's MCU|clock|the compare register's data address|examples to run in simavr|
# examples too big for the board's flash (the Gemma's 5310 bytes, with "hello" alone 6520)|
# the board in the docs' table of figures
readonly boards=(
  "Uno|arduino:avr:uno|atmega328p|16000000|0xb3|Play Voices FourVoices PlayBank PlayHeader PlayFiltered||Uno (ATmega328P, 16 MHz)"
  "Nano168|arduino:avr:nano:cpu=atmega168|atmega168|16000000|0xb3|Play||Nano (ATmega168)"
  "ProMini8MHz|arduino:avr:pro:cpu=8MHzatmega328|atmega328p|8000000|0xb3|Play||Pro Mini (ATmega328P, 8 MHz)"
  "Mega2560|arduino:avr:mega:cpu=atmega2560|atmega2560|16000000|0xb3|Play Voices FourVoices||Mega 2560"
  "Mega1280|arduino:avr:mega:cpu=atmega1280|atmega1280|16000000|0xb3|Play||Mega (ATmega1280)"
  "Leonardo|arduino:avr:leonardo|atmega32u4|16000000|0x88|Play Voices FourVoices||Leonardo (ATmega32U4)"
  "Micro|arduino:avr:micro|atmega32u4|16000000|0x88|||"
  "Gemma|arduino:avr:gemma|attiny85|8000000|0x4e|Play|PlayBank PlayHeader PlayFiltered|Gemma (ATtiny85, 8 MHz)")
# Ticks simulated per example: its clips and their ramps, or (PlayBank) past its second start.
declare -A run_ticks=([Play]=2400 [Voices]=6400 [FourVoices]=2400 [PlayBank]=44000 [PlayHeader]=13400
  [PlayFiltered]=13400 [FarBank]=2400)

library=$work/libraries/Velbrin
mkdir -p "$work/libraries" "$work/cache"
unzip -q "$zip" -d "$work/libraries"

# library.properties: each field the IDE's 1.5 library format names, and a category the IDE knows.
properties=$library/library.properties
for field in name version author maintainer sentence paragraph category url architectures includes; do
  value=$(sed -n "s/^$field=//p" "$properties")
  [ -n "$value" ] || fail "library.properties has no $field"
done
category=$(sed -n 's/^category=//p' "$properties")
case $category in
  Display | Communication | "Signal Input/Output" | Sensors | "Device Control" | Timing | \
    "Data Storage" | "Data Processing" | Other) ;;
  *) fail "library.properties: category '$category' is not one the IDE knows" ;;
esac
grep -qx 'version=[0-9]*\.[0-9]*\.[0-9]*' "$properties" || fail "version is not MAJOR.MINOR.PATCH"
grep -qx 'architectures=avr' "$properties" || fail "the library plays on AVR boards only"
[ -f "$library/src/$(sed -n 's/^includes=//p' "$properties")" ] || fail "includes= names no header"
awk -F '\t' 'NF != 2 || $2 !~ /^(KEYWORD1|KEYWORD2|KEYWORD3|LITERAL1|LITERAL2)$/ { exit 1 }' \
  "$library/keywords.txt" || fail "keywords.txt has a line that is not NAME<TAB>KIND"

examples=()
for folder in "$library"/examples/*/; do
  name=$(basename "$folder")
  [ -f "$folder/$name.ino" ] || fail "examples/$name has no $name.ino"
  examples+=("$name")
done
[ ${#examples[@]} -ge 3 ] || fail "the zip should carry the four-line, bank and voices examples"
[ "$(grep -cv '^$' "$library/examples/Play/Play.ino")" -le 4 ] || fail "Play.ino is not four lines"

# A sketch playing a single header written with the default settings (the dialog's, the page's).
header_sketch=$work/PlayHeader
mkdir -p "$header_sketch"
"$velbrin_cli" --quiet -t adpcm.h -d "$header_sketch" "$source_dir/examples/hello.wav" ||
  fail "velbrin-cli does not write the default header"
cat >"$header_sketch/PlayHeader.ino" <<'SKETCH'
#include <Velbrin.h>
#include "adpcm_hello.h"
void setup() { Velbrin.begin(); Velbrin.play(adpcm_hello, valpred_adpcm_hello); }
void loop() {}
SKETCH

# A header written with --filter on, played filtered as its define says.
filtered_sketch=$work/PlayFiltered
mkdir -p "$filtered_sketch"
"$velbrin_cli" --quiet --filter on -t adpcm.h,out -d "$filtered_sketch" "$source_dir/examples/hello.wav" ||
  fail "velbrin-cli does not write the filtered header"
cat >"$filtered_sketch/PlayFiltered.ino" <<'SKETCH'
#include <Velbrin.h>
#include "adpcm_hello.h"
void setup() { Velbrin.begin(); Velbrin.play(adpcm_hello, valpred_adpcm_hello, postfilter_adpcm_hello); }
void loop() {}
SKETCH

# Every voice of the library at once, the chime on each: the most a tick mixes. The Gemma has two.
four_voices_sketch=$work/FourVoices
mkdir -p "$four_voices_sketch"
cp "$library/examples/Voices/sounds.h" "$library/examples/Voices/sounds.c" "$four_voices_sketch/"
cat >"$four_voices_sketch/FourVoices.ino" <<'SKETCH'
#include <Velbrin.h>
#include "sounds.h"
void setup() {
  Velbrin.begin();
  for (uint8_t voice = 0; voice < 4; ++voice) {
    Velbrin.play(sounds_start, SOUNDS_CHIME, voice);
  }
}
void loop() {}
SKETCH

# build FQBN SKETCH_FOLDER OUTPUT_FOLDER: as the IDE builds it (Debian's core needs DECIMAL_DIG
# from the C++ flags, and arduino-builder its platform file).
build() {
  local name
  name=$(basename "$2")
  mkdir -p "$3"
  arduino-builder -compile -hardware /usr/share/arduino/hardware -hardware /usr/share/arduino-builder \
    -tools /usr/share/arduino-builder -tools /usr/bin -libraries "$work/libraries" -fqbn "$1" \
    -build-path "$3" -build-cache "$work/cache" -prefs=compiler.cpp.extra_flags=-DDECIMAL_DIG=9 \
    "$2/$name.ino" >"$3/builder.log" 2>&1
}

# The host's playing of one sketch, built once per example.
host_player() {
  local sketch=$1 name
  name=$(basename "$sketch")
  local player=$work/host/$name/run_sketch
  if [ ! -x "$player" ]; then
    mkdir -p "$work/host/$name"
    local bank=$sketch/sounds.c far=()
    [ -f "$bank" ] || bank=
    # The host is no Arduino Mega, which implies the define a --far bank needs.
    if [ -n "$bank" ] && grep -q -- '--bank --far' "$sketch/sounds.h"; then
      far=(-DVELBRIN_FAR)
    fi
    gcc -std=c99 -Wall -Wextra -Werror -DVELBRIN_PLAYER_VOICES=4 "${far[@]}" \
      -I"$source_dir/firmware" -I"$sketch" -c "$source_dir/firmware/velbrin_player.c" \
      -o "$work/host/$name/player.o" &&
      gcc -std=c99 -Wall -Wextra -Werror "${far[@]}" -I"$source_dir/firmware" -I"$sketch" \
        -c "$source_dir/firmware/velbrin_decoder.c" -o "$work/host/$name/decoder.o" &&
      if [ -n "$bank" ]; then
        gcc -std=c99 -Wall -Wextra -Werror "${far[@]}" -I"$source_dir/firmware" -I"$sketch" \
          -c "$bank" -o "$work/host/$name/sounds.o"
      fi &&
      g++ -std=c++17 -Wall -Wextra -Werror -DVELBRIN_PLAYER_VOICES=4 "${far[@]}" \
        -DVELBRIN_BOARD_HEADER='"host_board.h"' -DSKETCH="\"$sketch/$name.ino\"" \
        -I"$source_dir/tests/firmware/host/arduino" -I"$source_dir/tests/firmware/targets/host" \
        -I"$library/src" -I"$sketch" "$source_dir/tests/firmware/host/arduino/run_sketch.cpp" \
        "$library/src/Velbrin.cpp" "$work/host/$name"/*.o -o "$player" ||
      fail "the $name sketch does not play on the host"
  fi
  echo "$player"
}

# One line per run of mid-scale: the moment a clip starts depends on when the sketch calls.
collapse() {
  awk '$0 != "80" || previous != "80" { print } { previous = $0 }' "$1"
}

longest_mid_scale_run() {
  awk '$0 == "80" { ++run; if (run > most) most = run; next } { run = 0 } END { print most + 0 }' "$1"
}

# simulate BOARD MCU HZ REGISTER SKETCH_FOLDER ELF
simulate() {
  local board=$1 mcu=$2 hz=$3 register=$4 sketch=$5 elf=$6 name run
  name=$(basename "$sketch")
  run=$work/run/$board-$name
  mkdir -p "$run"
  timeout 120 "$trace_register" "$mcu" "$hz" "$elf" "$register" \
    "$((${run_ticks[$name]} * (hz / 8000)))" >"$run/trace.txt" 2>"$run/timing.txt" ||
    fail "$board $name did not run in simavr: $(tail -n 3 "$run/timing.txt")"
  grep -x '[0-9a-f][0-9a-f]' "$run/trace.txt" >"$run/written.txt" || true
  local ticks
  ticks=$(($(wc -l <"$run/written.txt") - 1))
  [ "$ticks" -ge $((${run_ticks[$name]} * 9 / 10)) ] ||
    fail "$board $name: $ticks samples in simavr, not the sample clock's ${run_ticks[$name]}"
  "$(host_player "$sketch")" "$ticks" >"$run/expected.txt"
  collapse "$run/written.txt" >"$run/written.runs"
  collapse "$run/expected.txt" >"$run/expected.runs"
  # A clip begun a tick later on one side ends the run a sample earlier there.
  local lines
  lines=$(cat "$run/written.runs" "$run/expected.runs" | wc -l)
  lines=$(($(wc -l <"$run/written.runs") < lines - $(wc -l <"$run/written.runs") ?
    $(wc -l <"$run/written.runs") : lines - $(wc -l <"$run/written.runs")))
  cmp -s <(head -n "$lines" "$run/written.runs") <(head -n "$lines" "$run/expected.runs") ||
    fail "$board $name writes other values than the host plays:
$(diff "$run/expected.runs" "$run/written.runs" | head -n 10)"
  [ "$(wc -l <"$run/written.runs")" -gt 500 ] || fail "$board $name plays nothing"
  if [ "$name" = PlayBank ]; then
    local gap expected_gap
    gap=$(longest_mid_scale_run "$run/written.txt")
    expected_gap=$(longest_mid_scale_run "$run/expected.txt")
    [ $((gap - expected_gap)) -le 16 ] && [ $((expected_gap - gap)) -le 16 ] ||
      fail "$board PlayBank: $gap samples between its plays, not the host's $expected_gap: millis() does not count beside the player"
  fi
  echo "$board $name: $ticks samples equal the host's; $(cat "$run/timing.txt")"
}

sketches=()
for name in "${examples[@]}"; do
  sketches+=("$library/examples/$name")
done
sketches+=("$header_sketch" "$four_voices_sketch" "$filtered_sketch")
# One row of the docs' table per board whose Play runs, from what its runs printed.
in_interrupts() {
  local timing=$work/run/$1-$2/timing.txt
  if [ -f "$timing" ]; then
    sed -n 's/.*in interrupts \([0-9.]*\) %.*/\1 %/p' "$timing"
  else
    echo —
  fi
}
figure_row() {
  local board=$1 hz=$2 title=$3 flash apart
  flash=$(grep -o 'uses [0-9]* bytes' "$work/build/$board-Play/builder.log" | head -n 1 | cut -d' ' -f2)
  apart=$(sed -n 's/.*writes, \([0-9]* to [0-9]*\) cycles apart.*/\1/p' "$work/run/$board-Play/timing.txt")
  echo "| $title | $flash bytes | $(in_interrupts "$board" Play) | $(in_interrupts "$board" Voices) |" \
    "$(in_interrupts "$board" FourVoices) | $apart ($((hz / 8000))) |"
}
{
  echo '| board | `Play`: flash | `Play`: in interrupts | `Voices`: in interrupts | four voices: in interrupts | writes apart (cycles per sample) |'
  echo '|---|---|---|---|---|---|'
} >"$figures"

for row in "${boards[@]}"; do
  IFS='|' read -r board fqbn mcu hz register simulated too_big title <<<"$row"
  for sketch in "${sketches[@]}"; do
    name=$(basename "$sketch")
    output=$work/build/$board-$name
    if [[ " $too_big " = *" $name "* ]]; then
      ! build "$fqbn" "$sketch" "$output" && grep -q "will not fit in region" "$output/builder.log" ||
        fail "$name should be too big for $board: $(grep -m 5 -i 'error' "$output/builder.log")"
      continue
    fi
    build "$fqbn" "$sketch" "$output" ||
      fail "$name does not build for $board: $(grep -m 5 -i 'error' "$output/builder.log")"
    if [[ " $simulated " = *" $name "* ]]; then
      simulate "$board" "$mcu" "$hz" "$register" "$sketch" "$output/$name.ino.elf"
    fi
  done
  echo "$board ($fqbn): every example builds; Play $(grep -o 'uses [0-9]* bytes' \
    "$work/build/$board-Play/builder.log" | head -n 2 | tr '\n' ' ')"
  [ -z "$title" ] || figure_row "$board" "$hz" "$title" >>"$figures"
done


# The filtered header plays what velbrin-cli's listening copy of it holds, sample for sample, which
# the same clip unfiltered does not.
/usr/bin/python3 - "$filtered_sketch/hello.out" "$work/run/Uno-PlayFiltered/written.txt" \
  "$work/run/Uno-PlayHeader/written.txt" <<'PYTHON' ||
import sys, wave
with wave.open(sys.argv[1]) as copy:
    expected = copy.readframes(copy.getnframes())
filtered, plain = (bytes(int(line, 16) for line in open(name)) for name in sys.argv[2:])
sys.exit(0 if expected in filtered and expected not in plain else 1)
PYTHON
  fail "the Uno does not play the --filter on header as velbrin-cli's listening copy has it"
echo "Uno PlayFiltered: plays the listening copy of the filtered clip"

# An AVR board the library does not name: the build stops at its #error, naming the boards.
if build arduino:avr:atmegang:cpu=atmega8 "$library/examples/Play" "$work/build/atmega8"; then
  fail "the library builds for an ATmega8, which it has no timers for"
fi
grep -q 'Velbrin plays on the Arduino Uno' "$work/build/atmega8/builder.log" ||
  fail "an unknown board stops without naming the supported ones: $(grep -m 3 error "$work/build/atmega8/builder.log")"
echo "ATmega8: stops at the #error naming the supported boards"

# A bank past 64 KB on a Mega 2560, with no defines from the IDE: made with --far it builds and
# plays the clip that lies beyond the first 64 KB; made without, it stops at its own #error.
long_clip=$work/long.wav
/usr/bin/python3 - "$source_dir/examples/hello.wav" "$long_clip" <<'PYTHON'
import sys, wave
with wave.open(sys.argv[1]) as source:
    params, frames = source.getparams(), source.readframes(source.getnframes())
with wave.open(sys.argv[2], "wb") as target:
    target.setparams(params)
    target.writeframes(frames * 11)
PYTHON
chime=$source_dir/examples/avr-player/clips/chime.wav
for placement in far near; do
  sketch=$work/${placement^}Bank
  mkdir -p "$sketch"
  flags=()
  [ "$placement" = far ] && flags=(--far)
  "$velbrin_cli" --quiet --bank sounds "${flags[@]}" -r 8:4 -d "$sketch" "$chime" "$long_clip" 2>"$sketch.log" ||
    fail "velbrin-cli does not make the $placement bank of 70 KB"
  cat >"$sketch/${placement^}Bank.ino" <<'SKETCH'
#include <Velbrin.h>
#include "sounds.h"
void setup() { Velbrin.begin(); Velbrin.play(sounds_start, SOUNDS_CHIME); }
void loop() {}
SKETCH
done
output=$work/build/Mega2560-NearBank
! build arduino:avr:mega:cpu=atmega2560 "$work/NearBank" "$output" &&
  grep -q 'make smaller banks' "$output/builder.log" ||
  fail "a near bank of 70 KB should stop at its #error on the Mega 2560: $(grep -m 3 -i error "$output/builder.log")"
echo "Mega2560 NearBank: a near bank of 70 KB stops at its #error"
output=$work/build/Mega2560-FarBank
build arduino:avr:mega:cpu=atmega2560 "$work/FarBank" "$output" ||
  fail "a --far bank does not build for the Mega 2560: $(grep -m 5 -i error "$output/builder.log")"
chime_address=$(avr-nm "$output/FarBank.ino.elf" | awk '$3 ~ /^sounds_piece_chime_/ { print $1 }')
[ -n "$chime_address" ] && [ $((0x$chime_address)) -ge 65536 ] ||
  fail "the far bank's chime should lie past the first 64 KB, not at 0x$chime_address"
simulate Mega2560 atmega2560 16000000 0xb3 "$work/FarBank" "$output/FarBank.ino.elf"

# The docs' table is this run's, not one copied by hand some commits ago.
documented=$(awk '/^\| board \| `Play`: flash/ { table = 1 } table && !/^\|/ { exit } table' \
  "$source_dir/docs/firmware.md")
[ "$documented" = "$(cat "$figures")" ] ||
  fail "docs/firmware.md's table of the boards' figures is not this run's; put $figures there:
$(diff <(echo "$documented") "$figures")"
