#!/usr/bin/env bash
# The Debian package unpacked into a temporary root: it holds what it should, and its velbrin-cli
# converts a 16-bit recording (which loads the package's importer module) exactly as the build
# tree's program does.
#   deb_install_test.sh BUILD_DIR SOURCE_DIR PACKAGE_DIR
set -euo pipefail
build_dir=$1
source_dir=$2
package_dir=$3
source "$source_dir/tests/packaging/common.sh"
need sox sox
deb=$package_dir/velbrin_${VELBRIN_VERSION:?}_$(dpkg --print-architecture).deb
export SOURCE_DATE_EPOCH=1700000000

make_work_dir
root=$work/root
dpkg-deb -x "$deb" "$root"

contents=(
  usr/bin/velbrin
  usr/bin/velbrin-cli
  usr/lib/velbrin/velbrin-import.so
  usr/share/applications/velbrin.desktop
  usr/share/icons/hicolor/48x48/apps/velbrin.png
  usr/share/metainfo/org.velbrin.velbrin.metainfo.xml
  usr/lib/cmake/Velbrin/VelbrinConfig.cmake
  usr/lib/cmake/Velbrin/VelbrinConfigVersion.cmake
  usr/lib/cmake/Velbrin/VelbrinTargets.cmake
  usr/lib/cmake/Velbrin/VelbrinSoundBank.cmake
  usr/share/velbrin/firmware/velbrin_decoder.h
  usr/share/velbrin/firmware/velbrin_decoder.c
  usr/share/velbrin/firmware/velbrin_player.h
  usr/share/velbrin/firmware/velbrin_player.c
  "usr/share/velbrin/arduino/velbrin-arduino-$VELBRIN_VERSION.zip"
  usr/share/man/man1/velbrin-cli.1.gz
  usr/share/man/man1/velbrin.1.gz
  usr/share/bash-completion/completions/velbrin-cli
  usr/share/doc/velbrin/copyright
  usr/share/doc/velbrin/changelog.gz
)
for path in "${contents[@]}"; do
  [ -f "$root/$path" ] || fail "the package lacks /$path"
done
echo "the package holds its ${#contents[@]} files"
# The manual page and the completion are those the build made from the option and output tables.
zcat "$root/usr/share/man/man1/velbrin-cli.1.gz" | cmp - "$build_dir/cli/velbrin-cli.1" ||
  fail "the packaged velbrin-cli.1 is not the one the build made"
cmp "$root/usr/share/bash-completion/completions/velbrin-cli" \
  "$build_dir/cli/velbrin-cli.bash-completion" ||
  fail "the packaged completion is not the one the build made"

# A recording the importer must convert: 16 bits, two channels, 22050 Hz.
recording=$work/voice.wav
sox "$source_dir/examples/hello.wav" -b 16 -c 2 "$recording" rate 22050
# convert PROGRAM FOLDER: every output into the FOLDER of the scratch folder, and the summary line
# (which names the outputs as the program was told to) into FOLDER.summary.
convert() {
  mkdir "$work/$2"
  (cd "$work/$2" && "$1" --outputs all ../voice.wav) >"$work/$2.summary" ||
    fail "$1 failed on voice.wav"
}
convert "$root/usr/bin/velbrin-cli" packaged
convert "$build_dir/cli/velbrin-cli" built
grep -q "converted from 16-bit, 2 channels, 22050 Hz" "$work/packaged.summary" ||
  fail "the packaged velbrin-cli did not convert: $(cat "$work/packaged.summary")"
cmp "$work/built.summary" "$work/packaged.summary" ||
  fail "the summaries differ: $(cat "$work/built.summary" "$work/packaged.summary")"
diff -r "$work/built" "$work/packaged" || fail "the packaged velbrin-cli wrote other files"
echo "the packaged velbrin-cli converts voice.wav as the build's does: $(cat "$work/packaged.summary")"
