#!/usr/bin/env bash
# No source includes a file of a layer above its own. Usage: include_direction.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
exec /usr/bin/python3 "$2/tests/scripts/include_direction.py" "$2"
