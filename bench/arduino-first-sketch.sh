#!/usr/bin/env bash
# Times a new Arduino user's way from nothing installed to an Uno's build of a four-line sketch
# playing a recording of one's own, as the README's Arduino section has it, on a fresh Debian 12
# machine (bench/fresh-machine.sh --make ROOTFS): the IDE and Velbrin's Debian package installed
# with apt, the recording converted into the sketch's folder, the library's zip unpacked into
# ~/Arduino/libraries as the IDE's "Add .ZIP Library" does, and the sketch compiled with
# arduino-builder as the IDE's Verify does. Then plays the build in simavr, tracing OCR2A, and
# checks that it writes the clip. Needs root, and the register tracer of a build
# (build/tests/firmware/velbrin_trace_register).
#
#   bench/arduino-first-sketch.sh ROOTFS DEB RECORDING TRACE_REGISTER [CORES]
#
# DEB: the package `cmake --build build --target package` makes. RECORDING: any WAV, FLAC or Ogg.
# CORES: a `taskset -c` list (default 0,1: a machine of two cores). The IDE's window, the upload
# and the wiring are not timed.
set -euo pipefail

[ $# -ge 4 ] && [ $# -le 5 ] || {
  echo "usage: $0 ROOTFS DEB RECORDING TRACE_REGISTER [CORES]" >&2
  exit 2
}
rootfs=$(realpath "$1")
deb=$2
recording=$3
trace_register=$4
cores=${5:-0,1}

# shellcheck source=bench/fresh-root.sh
source "$(dirname "$0")/fresh-root.sh"
overlay_root "$rootfs"
cp "$deb" "$root/root/"
mkdir -p "$root/root/Downloads"
cp "$recording" "$root/root/Downloads/hello.${recording##*.}"

# What the user types, each step timed; the sketch's folder is the IDE's default.
cat >"$root/root/first-sketch.sh" <<'STEPS'
set -euo pipefail
now() { date +%s.%N; }
step() {
  local name=$1 start
  shift
  start=$(now)
  "$@"
  echo "$name $(now) $start" >>/root/times
}
sketch=/root/Arduino/Hello
convert() {
  mkdir -p "$sketch"
  cd "$sketch"
  velbrin-cli --bank sounds /root/Downloads/hello.*
}
add_library() {
  mkdir -p /root/Arduino/libraries
  unzip -q /usr/share/velbrin/arduino/velbrin-arduino-*.zip -d /root/Arduino/libraries
}
compile() {
  cat >"$sketch/Hello.ino" <<'SKETCH'
#include <Velbrin.h>
#include "sounds.h"
void setup() { Velbrin.begin(); Velbrin.play(sounds_start, SOUNDS_HELLO); }
void loop() {}
SKETCH
  mkdir -p /root/build
  arduino-builder -compile -hardware /usr/share/arduino/hardware -hardware /usr/share/arduino-builder \
    -tools /usr/share/arduino-builder -tools /usr/bin -libraries /root/Arduino/libraries \
    -fqbn arduino:avr:uno -build-path /root/build -prefs=compiler.cpp.extra_flags=-DDECIMAL_DIG=9 \
    "$sketch/Hello.ino" >/root/build.log
}
export DEBIAN_FRONTEND=noninteractive
step update apt-get update -qq
step download apt-get install -y -qq --download-only arduino "/root/$(basename /root/*.deb)"
step install apt-get install -y -qq arduino "/root/$(basename /root/*.deb)"
step convert convert
step library add_library
step compile compile
STEPS

chroot "$root" env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin taskset -c "$cores" \
  bash /root/first-sketch.sh >"$work/run.log" 2>&1 || {
  cat "$work/run.log" >&2
  exit 1
}

archives=("$root"/var/cache/apt/archives/*.deb)
size=$(du -cb "${archives[@]}" | tail -1 | cut -f1)
# The clip's samples at 8000 a second, and a second of mid-scale after them.
clip_seconds=$(awk '/^#define SOUNDS_HELLO_SAMPLES/ { print int($3 / 8000) + 2 }' \
  "$root/root/Arduino/Hello/sounds.h")
[ -n "$clip_seconds" ] || clip_seconds=10
"$trace_register" atmega328p 16000000 "$root/root/build/Hello.ino.elf" 0xb3 \
  $((clip_seconds * 16000000)) >"$work/trace.txt" 2>"$work/timing.txt"
writes=$(grep -cx '[0-9a-f][0-9a-f]' "$work/trace.txt" || true)
distinct=$(grep -x '[0-9a-f][0-9a-f]' "$work/trace.txt" | sort -u | wc -l)
[ "$distinct" -gt 16 ] || {
  echo "$0: the sketch does not play: $(cat "$work/timing.txt")" >&2
  exit 1
}
awk -v count="${#archives[@]}" -v size="$size" -v flash="$(grep -o 'uses [0-9]* bytes' \
  "$root/root/build.log" | head -n 1)" '
  { seconds[$1] = $2 - $3; total += $2 - $3 }
  END {
    printf "update %.1f s, download %.1f s (%d packages, %.0f MB), install %.1f s, " \
      "convert %.1f s, library %.1f s, compile %.1f s (%s), total %.1f s\n", seconds["update"],
      seconds["download"], count, size / 1e6, seconds["install"], seconds["convert"],
      seconds["library"], seconds["compile"], flash, total
  }' "$root/root/times"
echo "simavr: $writes values written to OCR2A, $distinct distinct; $(cat "$work/timing.txt")"
