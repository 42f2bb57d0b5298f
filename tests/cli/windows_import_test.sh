#!/usr/bin/env bash
# The Windows importer against the Linux one on real recordings: alsa-utils' voices and
# freedesktop's Vorbis sounds, and recordings made from a voice with sox in the forms a user
# brings (16 and 24 bits, float, stereo, AIFF, FLAC, and MP3 and Opus with ffmpeg; at the
# player's rate and above it). Every output of `-t all` is compared byte for byte with the Linux
# build's: the resampler's FFTs at 48 kHz and Vorbis's windows are where mingw's mathematical
# functions used to make them differ.
#   windows_import_test.sh LINUX_CLI WINE_RUNNER
set -euo pipefail
linux_cli=$1
under_wine=$2
check_kind=windows-import
source "$(dirname "$0")/../support/checks.sh"
command -v sox >/dev/null || skip "sox is not installed"
voice=/usr/share/sounds/alsa/Front_Center.wav
[ -f "$voice" ] || skip "alsa-utils' sounds are not installed"
export SOURCE_DATE_EPOCH=1700000000

make_work_dir
mkdir "$work/in" "$work/linux" "$work/windows"
cp /usr/share/sounds/alsa/*.wav "$work/in/"
cp /usr/share/sounds/freedesktop/stereo/*.oga "$work/in/" 2>/dev/null || true
made() { sox -q "$voice" "$@"; }
made -b 16 -r 8000 "$work/in/pcm16-8k.wav"
made -b 24 -r 8000 "$work/in/pcm24-8k.wav"
made -e floating-point -b 32 -r 8000 "$work/in/float-8k.wav"
made -b 16 -r 8000 -c 2 "$work/in/stereo-8k.wav"
made -b 16 -r 8000 "$work/in/aiff-8k.aiff"
made -b 16 -r 8000 "$work/in/flac-8k.flac"
made -b 24 -r 48000 "$work/in/pcm24-48k.wav"
made -b 16 -r 44100 -c 2 "$work/in/aiff-44k.aiff"
made -b 16 -r 22050 "$work/in/pcm16-22k.wav"
if command -v ffmpeg >/dev/null; then
  encoded() { ffmpeg -loglevel error -i "$voice" "$@"; }
  encoded -ar 8000 "$work/in/mp3-8k.mp3"
  encoded "$work/in/mp3-48k.mp3"
  encoded -c:a libopus "$work/in/opus-48k.opus"
fi

# One run of each program over the whole corpus, as a firmware's build would convert its clips.
(cd "$work/in" && LC_ALL=C.UTF-8 "$linux_cli" --quiet -t all -d ../linux ./*) ||
  fail "the Linux build did not convert the corpus"
(cd "$work/in" && LC_ALL=C.UTF-8 "$under_wine" --quiet -t all -d ../windows ./* \
  >"$work/windows.log" 2>&1) ||
  fail "the Windows build did not convert the corpus: $(cat "$work/windows.log")"

differing=()
for file in "$work"/linux/*; do
  name=$(basename "$file")
  [ -f "$work/windows/$name" ] || fail "the Windows build wrote no $name"
  cmp -s "$file" "$work/windows/$name" || differing+=("$name")
done
[ "$(ls "$work/windows" | wc -l)" = "$(ls "$work/linux" | wc -l)" ] ||
  fail "the Windows build wrote other files than the Linux one"
[ ${#differing[@]} = 0 ] || fail "differ from the Linux build's: ${differing[*]}"
echo "$(ls "$work/in" | wc -l) recordings, $(ls "$work/linux" | wc -l) outputs:" \
  "the Linux build's bytes"
