#!/usr/bin/env bash
# The Windows zip as its users take it: made twice with the same bytes, unpacked and moved, its
# command line run under wine on the bundled clip (and, with the importer, on a 16-bit 48 kHz
# voice it converts) for the same bytes as the Linux build's, its Arduino library the Linux
# build's, and its CMake package naming the program relative to itself.
#   windows_zip_test.sh LINUX_BUILD WINDOWS_BUILD WINE_RUNNER SOURCE_DIR
set -euo pipefail
linux_build=$1
windows_build=$2
under_wine=$3
source_dir=$4
source "$source_dir/tests/packaging/common.sh"
need unzip "unzip"
export SOURCE_DATE_EPOCH=1700000000

make_work_dir
version=$(sed -n 's/^project(Velbrin VERSION \([0-9.]*\).*/\1/p' "$source_dir/CMakeLists.txt")
root=velbrin-$version-windows-x64
zip=$windows_build/$root.zip
cmake --build "$windows_build" --target windows-zip >"$work/zip.log" 2>&1 ||
  fail "the zip is not made: $(cat "$work/zip.log")"
cp "$zip" "$work/first.zip"
cmake --build "$windows_build" --target windows-zip >"$work/zip.log" 2>&1 ||
  fail "the zip is not made again: $(cat "$work/zip.log")"
cmp "$work/first.zip" "$zip" || fail "the zip made twice differs"
echo "made $root.zip twice: the same bytes"

unzip -q "$zip" -d "$work/unpacked"
mv "$work/unpacked/$root" "$work/moved"
parts=(bin/velbrin-cli.exe share/velbrin/firmware/velbrin_decoder.c
  share/locale/zh_CN/LC_MESSAGES/velbrin.mo lib/cmake/Velbrin/VelbrinConfig.cmake docs/windows.md)
clips=("$source_dir/examples/hello.wav")
# A build with the importer ships it, where the program looks for it.
if [ -f "$windows_build/cli/velbrin-import.dll" ]; then
  parts+=(lib/velbrin/velbrin-import.dll)
  voice=/usr/share/sounds/alsa/Front_Center.wav
  [ -f "$voice" ] && clips+=("$voice")
fi
for file in "${parts[@]}"; do
  [ -f "$work/moved/$file" ] || fail "the zip lacks $file"
done
cmp "$work/moved/share/velbrin/arduino/velbrin-arduino-$version.zip" \
  "$linux_build/packaging/arduino/velbrin-arduino-$version.zip" ||
  fail "the zip's Arduino library is not the Linux build's"
grep -qF '${_IMPORT_PREFIX}/bin/velbrin-cli.exe' "$work/moved"/lib/cmake/Velbrin/VelbrinTargets-*.cmake ||
  fail "the CMake package does not name the program relative to itself"
echo "unpacked and moved: its parts, the Linux build's Arduino library, a relocatable package"

mkdir "$work/linux" "$work/windows"
"$linux_build/cli/velbrin-cli" --quiet -t all -d "$work/linux" "${clips[@]}"
cp "${clips[@]}" "$work/windows/"
(cd "$work/windows" && LC_ALL=C.UTF-8 WINE_PROGRAM="$work/moved/bin/velbrin-cli.exe" \
  "$under_wine" -t all "${clips[@]##*/}" >"$work/windows.log" 2>&1) ||
  fail "the zip's program did not convert the clips: $(cat "$work/windows.log")"
for file in "$work"/linux/*; do
  cmp "$file" "$work/windows/$(basename "$file")" || fail "$(basename "$file") differs from Linux's"
done
echo "the zip's velbrin-cli.exe under wine: ${#clips[@]} clips, $(ls "$work/linux" | wc -l) outputs," \
  "the Linux build's bytes"
