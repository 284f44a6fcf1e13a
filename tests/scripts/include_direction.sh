#!/usr/bin/env bash
# No source includes a file of a layer above its own, nor of a sibling
# subsystem. Usage: include_direction.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
check="/usr/bin/python3 $2/tests/scripts/include_direction.py"

# The check itself: a small tree with one include up, one sideways and the
# allowed ones must fail and name exactly the two offending lines.
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/runtime/table" "$work/runtime/lang" "$work/orders/entry" "$work/comm"
printf '#include "runtime/table/work_area.h"\n#include "runtime/table/b.h"\n' > "$work/runtime/lang/a.cpp"
printf '#include "runtime/lang/a.h"\n' > "$work/runtime/table/b.h"
printf '#include "runtime/lang/a.h"\n#include "comm/link.h"\n#include <vector>\n' > "$work/orders/entry/form.cpp"
printf '// nothing\n' > "$work/comm/link.h"
if $check "$work" > "$work/out.txt"; then
  echo "an include up the layer order passed the check"; exit 1
fi
grep -q '^runtime/table/b.h:1: includes runtime/lang/a.h' "$work/out.txt"
grep -q '^orders/entry/form.cpp:2: includes comm/link.h (a sibling' "$work/out.txt"
test "$(grep -c ': includes ' "$work/out.txt")" -eq 2

exec $check "$2"
