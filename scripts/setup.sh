#!/usr/bin/env bash
# Installs the Debian packages the project builds, tests and benchmarks with, and generates the
# locales the tests run in. Does nothing when everything is present; safe to run any number of
# times.
set -euo pipefail

packages=(
  # build and tests
  cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev
  # the core's command line and desktop front ends
  libcli11-dev qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins fonts-noto-cjk
  # the preview's playback (QAudioSink); without a sound device it plays nothing and says so
  qt6-multimedia-dev
  # the importer
  libsndfile1-dev libsoxr-dev libvorbis-dev libogg-dev
  # sanitizers, fuzzing and memory checks
  clang-14 libclang-rt-14-dev valgrind
  # firmware checks: AVR toolchain and simulator, Octave for the plot scripts
  gcc-avr avr-libc binutils-avr simavr octave
  # sample clips, screenshots and benchmarks
  sox espeak-ng xvfb xauth x11-apps x11-utils xdotool openbox imagemagick xxd hyperfine
  # the Debian package and what it installs: its checks, the man page, the shell completion
  dpkg-dev file lintian man-db groff-base bash-completion desktop-file-utils appstream
  # the locales the tests run the programs in
  locales
  # messages in two languages: gettext's msgfmt and xgettext, Qt Linguist, Qt's own translations
  gettext qt6-l10n-tools qt6-tools-dev qt6-translations-l10n
  # real recordings for the encoders' quality table: voice prompts and desktop sounds
  alsa-utils sound-theme-freedesktop
  # the page: the core in WebAssembly (emscripten, whose optimizer needs acorn), its zip library
  # from npm, and its tests and benchmarks in headless chromium driven through WebDriver
  emscripten node-acorn nodejs npm chromium chromium-driver python3-selenium
)

# The locales the tests name, as locale:input:charmap; the tests of names in a GBK locale and of
# messages in Chinese need them, and a Debian image ships only C and C.UTF-8.
locales=(zh_CN.GBK:zh_CN:GBK zh_CN.UTF-8:zh_CN:UTF-8 en_US.UTF-8:en_US:UTF-8)

sudo=()
if [ "$(id -u)" -ne 0 ]; then
  sudo=(sudo)
fi

# A locale is present when the C library opens it and reports its charmap.
generate_locales() {
  local entry name input charmap
  for entry in "${locales[@]}"; do
    IFS=: read -r name input charmap <<<"$entry"
    if [ "$(LC_ALL=$name locale charmap 2>/dev/null)" != "$charmap" ]; then
      echo "Generating locale $name"
      "${sudo[@]}" localedef -i "$input" -f "$charmap" "$name"
    fi
  done
}

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
# The page's one npm package, at the version package-lock.json pins.
install_page_modules() {
  if [ ! -d web/node_modules/fflate ]; then
    (cd "$(dirname "$0")/../web" && npm ci --no-audit --no-fund)
  fi
}

if [ ${#missing[@]} -eq 0 ]; then
  generate_locales
  install_page_modules
  exit 0
fi

echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
# Through env, since sudo drops the caller's environment.
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
  "${missing[@]}"
generate_locales
install_page_modules
