#!/usr/bin/env bash
# Installs what the page needs, builds it and serves it at http://127.0.0.1:8000/ (only to this
# machine) until Ctrl+C.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build-web.sh build-web
exec /usr/bin/python3 web/tools/serve.py build-web/web "${PORT:-8000}"
