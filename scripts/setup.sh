#!/usr/bin/env bash
# Installs the Debian packages the project needs, and generates the locales the tests run in.
# Does nothing when everything is present; safe to run any number of times.
#   setup.sh        everything: the build, the tests, the benchmarks, the packaging checks
#   setup.sh run    what building and running both programs needs (scripts/run.sh)
#   setup.sh cli    what building and running the command line alone needs
set -euo pipefail

# Building and running the command line.
cli_packages=(
  # the build
  cmake ninja-build g++ pkg-config
  # the option parser, the messages' catalogues (gettext's msgfmt), the importer
  libcli11-dev gettext libsndfile1-dev libsoxr-dev libvorbis-dev libogg-dev
  # the Arduino library's zip, which every installation carries (without it the build leaves the
  # zip out, and the README's Arduino steps have no library to add)
  zip
)

# Besides, for the dialog.
dialog_packages=(
  # Qt and the preview's playback (QAudioSink; without a sound device it plays nothing and says so)
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins qt6-multimedia-dev
  # the dialog in two languages: Qt Linguist, Qt's own translations
  qt6-l10n-tools qt6-tools-dev qt6-translations-l10n
)
# The dialog's Chinese font: a run takes WenQuanYi Micro Hei (2 MB where Noto CJK is 56), the
# tests and the screenshots Noto CJK alone, as they always have.
run_font=fonts-wqy-microhei
test_font=fonts-noto-cjk

# Besides, for the tests, the benchmarks and the packaging.
test_packages=(
  # the tests and benchmarks themselves
  libgtest-dev libgmock-dev libbenchmark-dev
  # sanitizers, fuzzing and memory checks
  clang-14 libclang-rt-14-dev valgrind
  # firmware checks: AVR toolchain and simulator, Octave for the plot scripts
  gcc-avr avr-libc binutils-avr simavr octave
  # the other firmware targets: SDCC and its simulators (8051, STM8, Z80), Cortex-M under qemu
  sdcc sdcc-ucsim gcc-arm-none-eabi libnewlib-arm-none-eabi qemu-system-arm
  # the board examples' register traces in simavr
  libsimavr-dev libelf-dev
  # the Arduino library's examples, built headless as the IDE builds them
  arduino-builder arduino-core-avr unzip
  # sample clips, screenshots and benchmarks (debootstrap: the fresh machine bench/fresh-machine.sh
  # times the first command on)
  sox espeak-ng xvfb xauth x11-apps x11-utils xdotool openbox imagemagick xxd hyperfine time
  debootstrap
  # the other coders bench/encoder.sh measures beside Velbrin's (IMA ADPCM, G.726)
  ffmpeg
  # the Debian package and what it installs: its checks, the man page, the shell completion
  dpkg-dev file lintian man-db groff-base bash-completion desktop-file-utils appstream
  # the locales the tests run the programs in
  locales
  # real recordings for the encoders' quality table: voice prompts and desktop sounds
  alsa-utils sound-theme-freedesktop
  # the page: the core in WebAssembly (emscripten, whose optimizer needs acorn), its zip library
  # from npm with the part the page uses cut out of it (esbuild), and its tests and benchmarks in
  # headless chromium driven through WebDriver
  emscripten node-acorn nodejs npm esbuild chromium chromium-driver python3-selenium
)

# Besides, for the other systems: the portable POSIX paths (macOS's) built with clang and its C++
# library, libc++ (and GoogleTest's sources, built with it); the Windows command line cross-built
# with mingw-w64 (the POSIX-threads compilers, which std::thread needs) and run under wine.
port_packages=(
  libc++-14-dev libc++abi-14-dev googletest
  g++-mingw-w64-x86-64-posix wine64
  # the Homebrew formula's build and test steps, replayed on Linux by Ruby's interpreter
  ruby
)

case ${1:-all} in
  cli) packages=("${cli_packages[@]}") ;;
  run) packages=("${cli_packages[@]}" "${dialog_packages[@]}" "$run_font") ;;
  all)
    packages=("${cli_packages[@]}" "${dialog_packages[@]}" "$test_font" "${test_packages[@]}"
      "${port_packages[@]}")
    ;;
  *)
    echo "usage: setup.sh [cli|run]" >&2
    exit 2
    ;;
esac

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
  # A Node.js from another repository brings its own npm, and Debian's npm package conflicts with
  # it: the command is what the page's build needs.
  if [ "$package" = npm ] && command -v npm >/dev/null; then
    continue
  fi
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
# The page's npm packages, at the versions package-lock.json pins: its zip library, and axe-core
# for its browser tests.
install_page_modules() {
  local web
  web="$(dirname "$0")/../web"
  if [ ! -d "$web/node_modules/fflate" ] || [ ! -d "$web/node_modules/axe-core" ]; then
    (cd "$web" && npm ci --no-audit --no-fund)
  fi
}

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" apt-get update -qq
  # Through env, since sudo drops the caller's environment.
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
    "${missing[@]}"
fi
# Only the tests run the programs in other locales.
if [ "${1:-all}" = all ]; then
  generate_locales
  install_page_modules
fi
