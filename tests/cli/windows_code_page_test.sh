#!/usr/bin/env bash
# A Chinese name on Windows in code page 936, as a Chinese Windows console types it: the Windows
# command line (under wine, its arguments in GBK) writes the outputs under the Chinese name into a
# folder of a Chinese name, each byte for byte the Linux build's, and its summary in the console's
# GBK. (Wine spells Windows'
# names on the Unix side in the locale's encoding, here GBK.)
#   windows_code_page_test.sh LINUX_CLI WINE_RUNNER SOURCE_DIR
set -euo pipefail
linux_cli=$1
under_wine=$2
source_dir=$3
check_kind=windows
source "$source_dir/tests/support/checks.sh"
[ "$(LC_ALL=zh_CN.GBK locale charmap 2>/dev/null)" = GBK ] ||
  skip "the locale zh_CN.GBK is not installed (scripts/setup.sh generates it)"
export SOURCE_DATE_EPOCH=1700000000

make_work_dir
name=门铃
gbk() { printf '%s' "$1" | iconv -f UTF-8 -t GBK; }
folder=$(gbk 输出)
mkdir "$work/linux" "$work/$folder"
cp "$source_dir/examples/hello.wav" "$work/$name.wav"
cp "$source_dir/examples/hello.wav" "$work/$(gbk "$name.wav")"
(cd "$work" && LC_ALL=C.UTF-8 "$linux_cli" -t all -d linux "$name.wav" >/dev/null)
(cd "$work" && LC_ALL=zh_CN.GBK "$under_wine" -t all -d "$folder" "$(gbk "$name.wav")" >summary.gbk) ||
  fail "the Windows command line refused $name.wav in code page 936"
for file in "$work"/linux/*; do
  cmp "$file" "$work/$folder/$(gbk "$(basename "$file")")" ||
    fail "$(basename "$file") differs from the Linux build's, or is missing"
done
summary=$(iconv -f GBK -t UTF-8 <"$work/summary.gbk") || fail "the summary is no GBK"
grep -qF "$name.wav: 13041" <<<"$summary" || fail "the summary does not name $name.wav: $summary"
echo "code page 936: $(ls "$work/linux" | wc -l) outputs named $name, the Linux build's bytes"
