#!/usr/bin/env bash
# Compiles every generated header, with warnings as errors, as the firmware would include it:
# with avr-gcc and `flash` as `const __flash`, or with the host's gcc and `flash` defined away.
#   header_compile_test.sh CLIP_TOOL SOURCE_DIR avr-gcc|gcc
set -euo pipefail
clip_tool=$1
source_dir=$2
compiler=$3
source "$source_dir/tests/firmware/scripts/common.sh"

warnings=(-Wall -Wextra -Wpedantic -Wshadow -Wconversion -Werror)
case "$compiler" in
  avr-gcc)
    command -v avr-gcc >/dev/null || skip "avr-gcc not found (Debian: gcc-avr avr-libc)"
    flags=(-std=gnu99 -mmcu=atmega328p -Os "-Dflash=const __flash")
    ;;
  gcc)
    command -v gcc >/dev/null || skip "gcc not found"
    flags=(-std=c99 -Dflash=)
    ;;
  *) fail "unknown compiler $compiler" ;;
esac

make_work_dir
for ratio in 8:4 8:2; do
  clip="$work/${ratio/:/-}"
  export_clip "$clip" "$ratio" 1001 1
  for prefix in wav_ adpcm_ pcm_ adpcm4_; do
    name="${prefix}clip"
    [ -f "$clip/$name.h" ] || fail "$ratio: $name.h was not written"
    # Uses all three declarations, so that each must expand to something a compiler accepts.
    cat >"$clip/use_$name.c" <<USE
#include "$name.h"
const unsigned long ${name}_samples = size_$name;
const unsigned char ${name}_start = valpred_$name;
unsigned char ${name}_first(void) { return $name[0]; }
USE
    "$compiler" "${flags[@]}" "${warnings[@]}" -c "$clip/use_$name.c" -o "$clip/use_$name.o" ||
      fail "$ratio: $name.h does not compile with $compiler"
  done
  echo "$ratio: the four headers compile with $compiler"
done

# The README's C snippet compiles as shown, as avr-gcc's C, with the header it includes.
if [ "$compiler" = avr-gcc ]; then
  readme=$work/readme
  mkdir -p "$readme"
  sed 's/adpcm_clip/adpcm_hello/g' "$work/8-4/adpcm_clip.h" >"$readme/adpcm_hello.h"
  awk '/^### On the microcontroller, in C/ { found = 1 } found && /^```c$/ { inside = 1; next }
       inside && /^```$/ { exit } inside' "$source_dir/README.md" >"$readme/snippet.c"
  [ -s "$readme/snippet.c" ] || fail "the README has no C snippet under 'On the microcontroller, in C'"
  avr-gcc -mmcu=atmega328p -Os -Wall -Wextra -Werror -I"$readme" -I"$source_dir/firmware" \
    -c "$readme/snippet.c" -o "$readme/snippet.o" || fail "the README's C snippet does not compile"
  echo "the README's C snippet compiles with avr-gcc"
fi
