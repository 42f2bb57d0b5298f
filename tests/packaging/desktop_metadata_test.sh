#!/usr/bin/env bash
# The desktop entry and the AppStream metadata pass freedesktop.org's and AppStream's validators
# without a remark.
#   desktop_metadata_test.sh SOURCE_DIR METAINFO (the metadata as the build fills it in)
set -euo pipefail
source_dir=$1
metainfo=$2
source "$source_dir/tests/packaging/common.sh"
need desktop-file-validate desktop-file-utils
need appstreamcli appstream

entry=$source_dir/app/velbrin.desktop
remarks=$(desktop-file-validate "$entry" 2>&1) || fail "velbrin.desktop: $remarks"
[ -z "$remarks" ] || fail "velbrin.desktop: $remarks"
echo "velbrin.desktop: valid"

remarks=$(appstreamcli validate --no-net "$metainfo" 2>&1) || fail "$(basename "$metainfo"): $remarks"
echo "$(basename "$metainfo"): valid"
