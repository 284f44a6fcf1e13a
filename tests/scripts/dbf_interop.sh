#!/usr/bin/env bash
# Tables we write are read by python3-dbf and python3-dbfread, and tables they
# write are read by kwanta-data, value for value. Usage: dbf_interop.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build="$1"
source="$2"
exec /usr/bin/python3 "$source/tests/scripts/dbf_interop.py" "$build/tools/kwanta-data"
