#!/usr/bin/env bash
# Prints the signal-to-noise ratio of the standard and of the optimal encoder, at both ratios with
# the "bebug" box set, for every real recording Debian's alsa-utils (voice prompts) and
# sound-theme-freedesktop (desktop sounds) install, each converted to 8-bit 8000/s mono by
# Velbrin's own importer; a Markdown table with the optimum's gain in dB. Recordings the importer
# refuses (longer than 65536 samples once converted) are named on standard error.
#
#   bench/encoder.sh PATH/TO/velbrin_encoder_quality
set -euo pipefail

if [ $# -ne 1 ] || [ ! -x "$1" ]; then
  echo "usage: $0 PATH/TO/velbrin_encoder_quality" >&2
  exit 2
fi
quality=$1

mapfile -t recordings < <(dpkg -L alsa-utils sound-theme-freedesktop |
  grep -E '\.(wav|oga)$' | sort)
if [ ${#recordings[@]} -eq 0 ]; then
  echo "encoder.sh: no recordings; run scripts/setup.sh" >&2
  exit 1
fi
"$quality" "${recordings[@]}"
