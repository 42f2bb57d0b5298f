#!/usr/bin/env bash
# Debian's checks on the package: no error, and no warning but those kept below.
#   lintian_test.sh SOURCE_DIR PACKAGE_DIR
set -euo pipefail
source_dir=$1
package_dir=$2
source "$source_dir/tests/packaging/common.sh"
need lintian lintian
deb=$package_dir/velbrin_${VELBRIN_VERSION:?}_$(dpkg --print-architecture).deb

kept=(
  # CPack adds ldconfig calls to postinst and postrm for any shared object under /usr/lib, here
  # the importer module in /usr/lib/velbrin, which ld.so never looks up; the calls are harmless.
  maintscript-calls-ldconfig
)
suppressed=$(IFS=,; echo "${kept[*]}")
status=0
report=$(lintian --fail-on error,warning --suppress-tags "$suppressed" --tag-display-limit 0 "$deb" 2>&1) ||
  status=$?
grep -v '^running with root privileges' <<<"$report" || true
[ "$status" -eq 0 ] || fail "lintian reports errors or warnings"
echo "lintian: no error, no warning but ${kept[*]}"
