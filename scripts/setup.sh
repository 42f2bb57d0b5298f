#!/usr/bin/env bash
# Installs the Debian packages the project builds, tests and benchmarks with. Does nothing when
# they are all present; safe to run any number of times.
set -euo pipefail

packages=(
  # build and tests
  cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev
  # the core's command line and desktop front ends
  libcli11-dev qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins fonts-noto-cjk
  # the preview's playback (QAudioSink); without a sound device it plays nothing and says so
  qt6-multimedia-dev
  # the importer
  libsndfile1-dev libsoxr-dev
  # sanitizers, fuzzing and memory checks
  clang-14 libclang-rt-14-dev valgrind
  # firmware checks: AVR toolchain and simulator, Octave for the plot scripts
  gcc-avr avr-libc binutils-avr simavr octave
  # sample clips, screenshots and benchmarks
  sox espeak-ng xvfb xauth x11-apps x11-utils xdotool openbox imagemagick xxd hyperfine
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo=()
if [ "$(id -u)" -ne 0 ]; then
  sudo=(sudo)
fi
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
# Through env, since sudo drops the caller's environment.
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
  "${missing[@]}"
