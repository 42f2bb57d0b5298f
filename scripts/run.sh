#!/usr/bin/env bash
# Installs what Velbrin needs, builds it and opens the dialog. Without a display it converts the
# bundled clip with the dialog's default settings instead and says where the outputs are.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh build

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -x build/app/velbrin ]; then
  exec build/app/velbrin "$@"
fi

out=out/hello
mkdir -p "$out"
echo "No display: converting examples/hello.wav with the default settings."
build/cli/velbrin-cli --dir "$out" examples/hello.wav
echo "Outputs in $(pwd)/$out:"
ls -l "$out"
