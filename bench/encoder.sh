#!/usr/bin/env bash
# Measures what each coder keeps of the real recordings Debian's alsa-utils (voice prompts) and
# sound-theme-freedesktop (desktop sounds) install: the signal-to-noise ratio against the
# recording itself, converted by sox to 16 bits at 8000/s mono (rate -h), of what plays through
# 8 bits. Velbrin reads each recording through its own importer and codes it with the standard
# encoder, the optimal one aimed at its 8-bit samples and the optimal one aimed at the recording,
# that one also with the post filter always and chosen per clip, and "8:4" at 6000 and 4000/s
# (resampled by the importer's libsoxr, with and without the filter chosen per clip); ffmpeg codes
# the 16-bit reference as IMA ADPCM (adpcm_ima_wav, plain and -trellis 16) and as G.726 at 32, 24
# and 16 kbit/s, and its decodes are rounded to 8 bits. The Markdown table, a row per recording and one of medians,
# the post filter's gains over the same coding without it and the curve of medians against bytes
# per second replace the ones between the markers of DOC; the curve's plot is encoders-curve.svg
# beside DOC.
#
#   bench/encoder.sh PATH/TO/velbrin_encoder_quality [DOC]     (DOC: docs/encoders.md)
set -euo pipefail

if [ $# -lt 1 ] || [ $# -gt 2 ] || [ ! -x "$1" ]; then
  echo "usage: $0 PATH/TO/velbrin_encoder_quality [DOC]" >&2
  exit 2
fi
quality=$1
doc=${2:-$(dirname "$0")/../docs/encoders.md}
for tool in sox ffmpeg; do
  command -v "$tool" >/dev/null || { echo "encoder.sh: $tool is missing; run scripts/setup.sh" >&2; exit 1; }
done

# Each recording once: the sound theme installs some under several names.
mapfile -t recordings < <(dpkg -L alsa-utils sound-theme-freedesktop |
  grep -E '\.(wav|oga)$' | sort | xargs -r md5sum | sort -k1,1 -u | cut -c35- | sort)
if [ ${#recordings[@]} -eq 0 ]; then
  echo "encoder.sh: no recordings; run scripts/setup.sh" >&2
  exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# ffmpeg ENCODED-OPTIONS...: the reference coded and decoded again to 16-bit PCM as NAME.wav.
code_with_ffmpeg() {
  local folder=$1 name=$2
  shift 2
  ffmpeg -nostdin -v error -i "$folder/ref.wav" "$@" "$folder/$name.coded.wav"
  ffmpeg -nostdin -v error -i "$folder/$name.coded.wav" -c:a pcm_s16le "$folder/$name.wav"
}

pairs=()
for recording in "${recordings[@]}"; do
  folder=$work/$(basename "$recording")
  mkdir "$folder"
  # No dither, so that the reference is the same on every run.
  sox -D "$recording" -b 16 "$folder/ref.wav" channels 1 rate -h 8000
  code_with_ffmpeg "$folder" ima -c:a adpcm_ima_wav
  code_with_ffmpeg "$folder" ima-trellis -c:a adpcm_ima_wav -trellis 16
  code_with_ffmpeg "$folder" g726-32 -c:a g726 -b:a 32k
  code_with_ffmpeg "$folder" g726-24 -c:a g726 -b:a 24k
  code_with_ffmpeg "$folder" g726-16 -c:a g726 -b:a 16k
  pairs+=("$recording" "$folder")
done

"$quality" --plot "$(dirname "$doc")/encoders-curve.svg" "${pairs[@]}" >"$work/table.md"
cat "$work/table.md"

begin='<!-- quality table: bench/encoder.sh writes what follows -->'
end='<!-- end of the quality table -->'
if ! grep -qF "$begin" "$doc" || ! grep -qF "$end" "$doc"; then
  echo "encoder.sh: $doc lacks the table's markers" >&2
  exit 1
fi
awk -v begin="$begin" -v end="$end" -v table="$work/table.md" '
  $0 == begin { print; print ""; while ((getline line < table) > 0) print line; print ""; skipping = 1; next }
  $0 == end { skipping = 0 }
  !skipping { print }
' "$doc" >"$work/doc.md"
cp "$work/doc.md" "$doc"
echo "encoder.sh: wrote the table into $doc" >&2
