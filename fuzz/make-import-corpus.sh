#!/usr/bin/env bash
# Writes the seed corpus of the importer's fuzz target: tiny recordings (a 20 ms tone) in the
# containers and encodings libsndfile decodes, made with sox. Run it again only to change the
# corpus; the files are committed.
# Usage: make-import-corpus.sh
set -euo pipefail
cd "$(dirname "$0")"
out=corpus/import
rm -rf "$out"
mkdir -p "$out"

tone() {
  local rate=$1 channels=$2
  shift 2
  sox -n -r "$rate" -c "$channels" "$@" synth 0.02 sine 440 gain -3
}

# rate, channels, then sox's output options and the file
tone 8000 1 -b 16 "$out/pcm16-mono-8000.wav"
tone 44100 2 -b 16 "$out/pcm16-stereo-44100.wav"
tone 8000 1 -b 24 "$out/pcm24-mono-8000.wav"
tone 16000 1 -e floating-point -b 32 "$out/float32-mono-16000.wav"
tone 8000 2 -b 8 "$out/pcm8-stereo-8000.wav"
tone 11025 1 -e u-law "$out/ulaw-mono-11025.wav"
tone 8000 1 -e ima-adpcm "$out/ima-adpcm-mono-8000.wav"
tone 8000 1 -b 16 "$out/pcm16-mono-8000.flac"
tone 22050 2 -b 24 "$out/pcm24-stereo-22050.flac"
tone 8000 1 -C -1 "$out/vorbis-mono-8000.ogg"
tone 44100 2 -C -1 "$out/vorbis-stereo-44100.ogg"
tone 8000 1 -b 16 "$out/pcm16-mono-8000.aiff"
tone 8000 1 -b 8 "$out/pcm8-mono-8000.aiff"
tone 8000 1 -e floating-point -b 32 "$out/float32-mono-8000.aifc"
tone 8000 1 -b 16 "$out/pcm16-mono-8000.au"
tone 8000 1 -b 16 "$out/pcm16-mono-8000.caf"
ls -l "$out"
