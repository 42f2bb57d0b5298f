#!/usr/bin/env bash
# A name outside ASCII on Windows, as a console of the code page types it: the Windows command line
# (under wine, its arguments in the code page) writes the outputs under the name into a folder of
# such a name, each byte for byte the Linux build's, and its summary in the code page. Wine takes
# the code page from the Unix locale and spells Windows' names on the Unix side in the locale's
# encoding: 936 from zh_CN.GBK (GBK), 1252 from a French Latin-1 locale, made here with localedef
# as few machines have one.
#   windows_code_page_test.sh LINUX_CLI WINE_RUNNER SOURCE_DIR CODE_PAGE
set -euo pipefail
linux_cli=$1
under_wine=$2
source_dir=$3
code_page=$4
check_kind=windows
source "$source_dir/tests/support/checks.sh"
export SOURCE_DATE_EPOCH=1700000000
make_work_dir

case $code_page in
  936)
    locale=zh_CN.GBK charset=GBK shown_in=GBK name=门铃 folder=输出
    [ "$(LC_ALL=$locale locale charmap 2>/dev/null)" = GBK ] ||
      skip "the locale zh_CN.GBK is not installed (scripts/setup.sh generates it)"
    ;;
  1252)
    locale=fr_FR.ISO-8859-1 charset=ISO-8859-1 shown_in=CP1252 name=café folder=sons-été
    command -v localedef >/dev/null || skip "localedef is not installed"
    mkdir "$work/locales"
    localedef -i fr_FR -f ISO-8859-1 "$work/locales/$locale" 2>/dev/null ||
      skip "localedef cannot make $locale"
    export LOCPATH=$work/locales
    ;;
  *) fail "no case for code page $code_page" ;;
esac

in_page() { printf '%s' "$1" | iconv -f UTF-8 -t "$charset"; }
mkdir "$work/linux" "$work/$(in_page "$folder")"
cp "$source_dir/examples/hello.wav" "$work/$name.wav"
cp "$source_dir/examples/hello.wav" "$work/$(in_page "$name.wav")"
(cd "$work" && LC_ALL=C.UTF-8 "$linux_cli" -t all -d linux "$name.wav" >/dev/null)
(cd "$work" && LC_ALL=$locale "$under_wine" -t all -d "$(in_page "$folder")" \
  "$(in_page "$name.wav")" >summary.txt 2>errors.txt) ||
  fail "the Windows command line refused $name.wav in code page $code_page:" \
    "$(cat "$work/errors.txt")"
for file in "$work"/linux/*; do
  cmp "$file" "$work/$(in_page "$folder")/$(in_page "$(basename "$file")")" ||
    fail "$(basename "$file") differs from the Linux build's, or is missing"
done
summary=$(iconv -f "$shown_in" -t UTF-8 <"$work/summary.txt") ||
  fail "the summary is not in code page $code_page"
grep -qF "$name.wav: 13041" <<<"$summary" || fail "the summary does not name $name.wav: $summary"
echo "code page $code_page: $(ls "$work/linux" | wc -l) outputs named $name," \
  "the Linux build's bytes"
