#!/usr/bin/env bash
# kwanta-data: install turns every source below a folder into a table at the
# same relative place, and dump --source gives back the source a table was
# loaded from. Usage: kwanta_data_tool.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
tool="$1/tools/kwanta-data"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/src/CONTROL" "$work/src/data/QEL"
cat > "$work/src/CONTROL/xxvendor.json" <<'JSON'
{"fields": [{"name": "v_id", "type": "C", "width": 3}, {"name": "vnamel", "type": "C", "width": 40},
            {"name": "vactive", "type": "L"}, {"name": "vach_days", "type": "N", "width": 4},
            {"name": "vnotes", "type": "M", "null": true}, {"name": "vstamp", "type": "T"},
            {"name": "vsince", "type": "D"}, {"name": "vprice", "type": "Y"}],
 "rows": [["QEL", "Quality Élan – Ltd", true, 30, "first line\nsecond line", "2026-12-27T10:00:00", "2026-12-27", 12.5],
          ["OLD", "Gone Inc.", false, 0, null, "", "", 0]],
 "deleted": [2]}
JSON
cat > "$work/src/data/QEL/xxcustmr.json" <<'JSON'
{"fields": [{"name": "n_id", "type": "C", "width": 9}, {"name": "nxname", "type": "C", "width": 30}],
 "rows": [["_ABC00001", "First customer"]]}
JSON
echo "not a source" > "$work/src/data/readme.txt"

"$tool" install "$work/src" "$work/home" > /dev/null
test -f "$work/home/CONTROL/xxvendor.dbf"
test -f "$work/home/CONTROL/xxvendor.fpt"
test -f "$work/home/data/QEL/xxcustmr.dbf"
test ! -e "$work/home/data/QEL/xxcustmr.fpt"   # no memo fields, no memo file
test ! -e "$work/home/data/readme.dbf"

# dump --source, load it again, dump again: the same text.
"$tool" dump --source "$work/home/CONTROL/xxvendor.dbf" > "$work/one.json"
"$tool" load "$work/one.json" "$work/again.dbf"
"$tool" dump --source "$work/again.dbf" > "$work/two.json"
cmp "$work/one.json" "$work/two.json"

/usr/bin/python3 - "$work/one.json" "$work/src/CONTROL/xxvendor.json" <<'PY'
import json, sys
got = json.load(open(sys.argv[1], encoding="utf-8"))
want = json.load(open(sys.argv[2], encoding="utf-8"))
assert got["rows"] == want["rows"], (got["rows"], want["rows"])
assert got["deleted"] == want["deleted"]
assert [f["name"] for f in got["fields"]] == [f["name"].upper() for f in want["fields"]]
PY

"$tool" dump "$work/home/CONTROL/xxvendor.dbf" | /usr/bin/python3 -c '
import json, sys
rows = [json.loads(l) for l in sys.stdin]
assert rows[0]["VNAMEL"] == "Quality Élan – Ltd", rows[0]
assert rows[0]["_deleted"] is False and rows[1]["_deleted"] is True
assert rows[1]["VNOTES"] is None and rows[0]["VACH_DAYS"] == 30
'

# Bad input is an error with the platform number, not a table.
echo '{"fields": [{"name": "a", "type": "C", "width": 2}], "rows": [["too long"]]}' > "$work/bad.json"
if "$tool" load "$work/bad.json" "$work/bad.dbf" 2> "$work/err.txt"; then
  echo "a value too long for its field was accepted"; exit 1
fi
grep -q "error 11" "$work/err.txt"
if "$tool" dump "$work/nothing.dbf" 2> "$work/err.txt"; then exit 1; fi
grep -q "error 1:" "$work/err.txt"
echo "kwanta-data: install, load and dump agree"
