#!/usr/bin/env bash
# Makes the Debian package from the build into its own folder, as `--target package` does but
# without building anything, so that the tests running beside it keep their programs.
#   deb_build_test.sh BUILD_DIR SOURCE_DIR PACKAGE_DIR
set -euo pipefail
build_dir=$1
source_dir=$2
package_dir=$3
source "$source_dir/tests/packaging/common.sh"
need dpkg-deb dpkg-shlibdeps dpkg-dev

rm -rf "$package_dir"
mkdir -p "$package_dir"
cpack --config "$build_dir/CPackConfig.cmake" -B "$package_dir" >"$package_dir/cpack.log" 2>&1 ||
  fail "cpack failed: $(cat "$package_dir/cpack.log")"
deb=$package_dir/velbrin_${VELBRIN_VERSION:?}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "no $(basename "$deb"): $(ls "$package_dir")"
echo "made $(basename "$deb")"
