#!/usr/bin/env bash
# kwanta-data run: stored code against a demo installation on the program's
# own runtime, with its output, its boxes, its errors and its exit status.
# Usage: kwanta_data_run.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
tool="$1/tools/kwanta-data"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
home="$work/home"
"$tool" install "$2/install" "$home" > /dev/null
unset KWANTA_HOME

fail() { echo "FAILED: $*"; echo "--- stdout"; cat "$work/out"; echo "--- stderr"; cat "$work/err"; exit 1; }
# run EXPECTED_STATUS ARGS...: runs the tool, its output in $work/out and $work/err.
run() {
  local want="$1"; shift
  local got=0
  "$tool" run "$@" > "$work/out" 2> "$work/err" || got=$?
  [ "$got" = "$want" ] || fail "exit status $got, not $want, for: run $*"
}
err_has() { grep -qF -- "$1" "$work/err" || fail "standard error lacks: $1"; }
out_is() { printf '%s\n' "$@" | cmp -s - "$work/out" || fail "standard output is not: $*"; }

# A text that prints values, queries, calls a registered routine and one of
# its own procedures by reference, asks a question and fails on purpose.
cat > "$work/lookup.prg" <<'PRG'
* looks a few things up
SET CENTURY ON
? 'Kwanta', 6 * 7, {^2026-03-04}
?? ' and on'
SELECT msg_id FROM CONTROL\xxmessag WHERE msg_id = '_SAP0Z9DSS' INTO CURSOR found
? _TALLY, ALIAS()
lcAlias = ''
lcDb = ''
DO xxopen WITH 8, lcAlias, lcDb
? lcAlias, lcDb, gcvenid
n = 1
DO twice WITH n
? n
? 'answer', messbox('_SAP0Z9DSS')
IF n > 1
   x = nosuchvalue + 1
ENDIF
? 'not reached'
PROCEDURE twice
PARAMETERS k
k = k * 2
PRG

run 1 --home "$home" --answers 1 "$work/lookup.prg"
out_is "Kwanta 42 03/04/2026 and on" "1 FOUND" "cst XXCUSTMR QEL" "2" "answer 6"
err_has 'box "Exit Kwanta": Do you want to exit Kwanta now? [1 Yes, 2 No*] -> Yes'
err_has "kwanta-data run: error 12: "
err_has "in LOOKUP line 16: x = nosuchvalue + 1"

# Without answers a box takes its default button; KWANTA_HOME names the
# installation, and standard input holds the text.
printf "? 'answer', messbox('_SAP0Z9DSS')\r\n? PROGRAM()\r\n" > "$work/ask.prg"
KWANTA_HOME="$home" run 0 - < "$work/ask.prg"
out_is "answer 7" "STDIN"
err_has "-> No"

# Texts are Windows-1252 inside: a UTF-8 file (with or without its mark) is
# converted, a Windows-1252 one taken as it is; the output is UTF-8.
printf '\xEF\xBB\xBF? "Caf\xC3\xA9", LEN("Caf\xC3\xA9")\n' > "$work/utf8.prg"
run 0 --home "$home" "$work/utf8.prg"
out_is "Café 4"
printf '? "Caf\xE9", LEN("Caf\xE9")\n' > "$work/cp1252.prg"
run 0 --home "$home" "$work/cp1252.prg"
out_is "Café 4"

# An error inside a registered routine names it and where it was called from.
printf "DO inner\nPROCEDURE inner\n  =xxopen(8, '', '', 'not a flag')\n" > "$work/nested.prg"
run 1 --home "$home" "$work/nested.prg"
err_has "kwanta-data run: error 9: "
err_has "in XXOPEN"
err_has "called from INNER line 3"
err_has "called from NESTED line 1"

# A handler of the text's own: the error it ends the run with reached the
# top; one that goes on lets the text run to its end.
printf "ON ERROR DO stop\nx = 1 / 0\n? 'not reached'\nPROCEDURE stop\n? 'handled', ERROR()\nCANCEL\n" > "$work/handled.prg"
run 1 --home "$home" "$work/handled.prg"
out_is "handled 1307"
err_has "error 1307: Division by zero."
printf "ON ERROR nerrors = nerrors + 1\nnerrors = 0\nx = 1 / 0\n? 'went on', nerrors\n" > "$work/goes_on.prg"
run 0 --home "$home" "$work/goes_on.prg"
out_is "went on 1"

# A form needs the screen; a run has none.
printf "DO FORM xxscrQEL\n" > "$work/form.prg"
run 1 --home "$home" "$work/form.prg"
err_has "error 1999: The form xxscrQEL"

# Bad command lines and answers that do not fit are status 2, before any
# work; a missing or empty installation is a clear error.
run 2 "$work/ask.prg"
err_has "KWANTA_HOME"
run 2 --home "$home"
run 2 --home "$home" --frobnicate "$work/ask.prg"
run 2 --home "$home" --answers 1,x "$work/ask.prg"
run 2 --home "$home" "$work/no_such.prg"
err_has "cannot read the program text"
run 2 --home "$home" --answers 3 "$work/ask.prg"
err_has "answer 3 is not a button of the box"
run 1 --home "$work/nowhere" "$work/ask.prg"
err_has "The installation folder $work/nowhere does not exist."
mkdir -p "$work/empty"
run 1 --home "$work/empty" "$work/ask.prg"
err_has "holds no installation"

# --vendor: the run is on the named vendor, and the mark of the active
# vendor that the program keeps in the vendor table does not move.
mkdir -p "$home/data/QZZ"
cp "$home/data/QEL/xxvenlib.dbf" "$home/data/QZZ/"
printf "=xxopen(1)\nREPLACE ALL vactive WITH .F.\nAPPEND BLANK\nREPLACE v_id WITH 'QZZ', vactive WITH .T.\n" > "$work/mark.prg"
run 0 --home "$home" --vendor QEL "$work/mark.prg"
printf "? avc_path\n=xxopen(8)\n? ven.v_id, ven.vactive\n" > "$work/which.prg"
run 0 --home "$home" --vendor qel "$work/which.prg"
out_is "data\\QEL" "QEL .F."
"$tool" dump "$home/CONTROL/xxvendor.dbf" | /usr/bin/python3 -c '
import json, sys
marks = {r["V_ID"].strip(): r["VACTIVE"] for r in map(json.loads, sys.stdin)}
assert marks == {"QEL": False, "QZZ": True}, marks
'
run 1 --home "$home" --vendor QXX "$work/which.prg"
err_has "There is no vendor QXX"
rm "$home/data/QZZ/xxvenlib.dbf"
run 1 --home "$home" --vendor QZZ "$work/which.prg"
err_has "Vendor QZZ has no data on this computer"
# Without --vendor the program's own vendor check moves the mark off the
# vendor without data, as the program would at its start.
run 0 --home "$home" "$work/which.prg"
out_is "data\\QEL" "QEL .T."

# While the program runs it holds the shared tables shared and the vendor's
# tables exclusively: the run shares the first and is refused the others.
/usr/bin/python3 - "$home" "$tool" "$work/which.prg" <<'PY'
import fcntl, os, subprocess, sys
home, tool, text = sys.argv[1:]
held = []
def hold(path, op):
    fd = os.open(os.path.join(home, path), os.O_RDWR)
    fcntl.flock(fd, op | fcntl.LOCK_NB)
    held.append(fd)
for shared in ("CONTROL/xxvendor.dbf", "CONTROL/xxdbases.dbf", "CONTROL/xxmessag.dbf"):
    hold(shared, fcntl.LOCK_SH)
r = subprocess.run([tool, "run", "--home", home, text], capture_output=True, text=True)
assert r.returncode == 0, r.stderr
hold("data/QEL/XXCUSTMR.dbf", fcntl.LOCK_EX)
r = subprocess.run([tool, "run", "--home", home, text], capture_output=True, text=True)
assert r.returncode == 1, (r.returncode, r.stdout, r.stderr)
assert "error 108: " in r.stderr and "XXCUSTMR" in r.stderr, r.stderr
PY
echo "kwanta-data run: output, boxes, errors, vendors and shared tables as the program has them"
