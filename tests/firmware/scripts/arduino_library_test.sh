#!/usr/bin/env bash
# Installs the Arduino library's zip as the IDE does (unpacked into a libraries folder), builds
# its example for the Uno headless with Debian's arduino-builder and core, runs the ELF in simavr
# and compares every value the sketch writes to OCR2A with the host's playing of its bank, byte
# for byte; after the clips only mid-scale may follow (the sketch writes 0 when millis() did not
# count their time). Prints the sketch's size and the cycles between two writes.
#   arduino_library_test.sh SOURCE_DIR ZIP TRACE_REGISTER
set -euo pipefail
source_dir=$1
zip=$2
trace_register=$3
check_kind=firmware
source "$source_dir/tests/support/checks.sh"

command -v arduino-builder >/dev/null || skip "arduino-builder not found (Debian: arduino-builder)"
[ -d /usr/share/arduino/hardware/arduino/avr ] || skip "no Arduino core (Debian: arduino-core-avr)"
command -v unzip >/dev/null || skip "unzip not found (Debian: unzip)"
[ -f "$zip" ] || fail "no library zip: $zip (cmake --build <build> --target arduino-library)"
[ -x "$trace_register" ] || fail "no register tracer (Debian: libsimavr-dev libelf-dev)"
make_work_dir

mkdir -p "$work/libraries" "$work/build" "$work/cache"
unzip -q "$zip" -d "$work/libraries"
for path in library.properties src/velbrin_decoder.c src/velbrin_player.c src/Velbrin.h \
  examples/PlayBank/PlayBank.ino; do
  [ -f "$work/libraries/Velbrin/$path" ] || fail "the zip lacks Velbrin/$path"
done
sketch=$work/PlayBank
cp -r "$work/libraries/Velbrin/examples/PlayBank" "$sketch"

# Debian's core needs DECIMAL_DIG from the C++ flags, and arduino-builder its platform file.
arduino-builder -compile -hardware /usr/share/arduino/hardware -hardware /usr/share/arduino-builder \
  -tools /usr/share/arduino-builder -tools /usr/bin -libraries "$work/libraries" \
  -fqbn arduino:avr:uno -build-path "$work/build" -build-cache "$work/cache" \
  -prefs=compiler.cpp.extra_flags="-DDECIMAL_DIG=9 -DVELBRIN_SIMULATION" \
  "$sketch/PlayBank.ino" >"$work/builder.log" 2>&1 ||
  fail "arduino-builder does not build the example: $(tail -n 20 "$work/builder.log")"

timeout 120 "$trace_register" atmega328p 16000000 "$work/build/PlayBank.ino.elf" 0xb3 \
  >"$work/trace.txt" 2>"$work/timing.txt" ||
  fail "the sketch did not end by itself: $(tail -n 3 "$work/timing.txt")"
grep -x '[0-9a-f][0-9a-f]' "$work/trace.txt" >"$work/written.txt" || true

gcc -std=c99 -Wall -Wextra -Werror -I"$sketch" -I"$source_dir/firmware" \
  -I"$source_dir/examples/boards" "$source_dir/tests/firmware/host/play_board.c" \
  "$sketch/sounds.c" "$source_dir/firmware/velbrin_decoder.c" \
  "$source_dir/firmware/velbrin_player.c" -o "$work/host" ||
  fail "the sketch's bank does not play on the host"
"$work/host" >"$work/expected.txt"
count=$(wc -l <"$work/expected.txt")
head -n "$count" "$work/written.txt" | cmp -s - "$work/expected.txt" ||
  fail "the sketch writes other values than the host plays:
$(head -n "$count" "$work/written.txt" | diff "$work/expected.txt" - | head -n 10)"
if tail -n +"$((count + 1))" "$work/written.txt" | grep -qvx 80; then
  fail "after its clips the sketch writes more than mid-scale (millis() did not count their time?)"
fi
echo "Arduino library example: $count OCR2A writes equal the host's; $(cat "$work/timing.txt");" \
  "$(grep -o 'Sketch uses [0-9]* bytes' "$work/builder.log")"
