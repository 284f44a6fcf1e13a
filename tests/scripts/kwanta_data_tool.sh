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
cat > "$work/src/CONTROL/xxmessag.json" <<'JSON'
{"fields": [{"name": "msg_id", "type": "C", "width": 10}, {"name": "msg_text", "type": "C", "width": 20}],
 "rows": [["_MAIN01", "main one"], ["_MAIN02", "main two"]],
 "deleted": [2]}
JSON
# Rows files follow the table's own rows in file-name order, whatever order
# they were written in.
cat > "$work/src/CONTROL/xxmessag.lists.rows.json" <<'JSON'
{"rows": [["_LIST01", "from lists"]]}
JSON
cat > "$work/src/CONTROL/xxmessag.core.rows.json" <<'JSON'
{"rows": [["_CORE01", "from core"], ["_CORE02", "Élan"]]}
JSON
# A row may name its fields (in any case); the fields it leaves out are blank.
cat > "$work/src/data/QEL/xxcustmr.qel.rows.json" <<'JSON'
{"rows": [{"NXNAME": "Named only"}, {"nxname": "Both", "N_ID": "_ABC00003"}]}
JSON
echo "not a source" > "$work/src/data/readme.txt"
mkdir -p "$work/src/data/QEL/inbox/archive" && touch "$work/src/data/QEL/inbox/archive/.keep"

# A relative source folder works as well as an absolute one.
(cd "$work" && "$tool" install src home > /dev/null)
test -d "$work/home/data/QEL/inbox/archive"          # empty folders are made
test ! -e "$work/home/data/QEL/inbox/archive/.keep"  # the marker stays behind
test -f "$work/home/data/readme.txt"                 # other files are copied as they are
test -f "$work/home/CONTROL/xxvendor.dbf"
test -f "$work/home/CONTROL/xxvendor.fpt"
test -f "$work/home/data/QEL/xxcustmr.dbf"
test ! -e "$work/home/data/QEL/xxcustmr.fpt"   # no memo fields, no memo file
test ! -e "$work/home/data/readme.dbf"
"$tool" dump "$work/home/data/QEL/xxcustmr.dbf" | /usr/bin/python3 -c '
import json, sys
got = [(r["N_ID"].rstrip(), r["NXNAME"].rstrip()) for r in map(json.loads, sys.stdin)]
assert got == [("_ABC00001", "First customer"), ("", "Named only"), ("_ABC00003", "Both")], got
'

test ! -e "$work/home/CONTROL/xxmessag.core.rows.dbf"   # rows files make no table of their own
"$tool" dump "$work/home/CONTROL/xxmessag.dbf" | /usr/bin/python3 -c '
import json, sys
rows = [json.loads(l) for l in sys.stdin]
got = [(r["MSG_ID"].rstrip(), r["MSG_TEXT"].rstrip(), r["_deleted"]) for r in rows]
want = [("_MAIN01", "main one", False), ("_MAIN02", "main two", True),
        ("_CORE01", "from core", False), ("_CORE02", "Élan", False), ("_LIST01", "from lists", False)]
assert got == want, got
'

# Broken rows files are refused with the file named: one without its table,
# one that holds more than rows, one whose row does not fit the table, one
# naming a field the table lacks.
for case in orphan fields short named; do
  mkdir -p "$work/bad_$case/CONTROL"
  cp "$work/src/CONTROL/xxmessag.json" "$work/bad_$case/CONTROL/"
done
echo '{"rows": [["_X", "x"]]}' > "$work/bad_orphan/CONTROL/xxnosuch.core.rows.json"
echo '{"fields": [], "rows": []}' > "$work/bad_fields/CONTROL/xxmessag.core.rows.json"
echo '{"rows": [["_X"]]}' > "$work/bad_short/CONTROL/xxmessag.core.rows.json"
echo '{"rows": [{"msg_nosuch": "x"}]}' > "$work/bad_named/CONTROL/xxmessag.core.rows.json"
for case in orphan fields short named; do
  if "$tool" install "$work/bad_$case" "$work/out_$case" > /dev/null 2> "$work/err.txt"; then
    echo "a broken rows file ($case) was accepted"; exit 1
  fi
  grep -q "error 11: .*rows.json" "$work/err.txt" || { cat "$work/err.txt"; exit 1; }
done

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
echo "kwanta-data: install (with rows files), load and dump agree"
