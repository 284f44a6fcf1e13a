"""Byte compatibility of our tables, measured against independent readers and
writers (Debian's python3-dbf and python3-dbfread).

1. python3-dbf writes a visual table with every type it supports (memo,
   null, currency, date-time, integer, double, general, a deleted row);
   `kwanta-data dump` must read it value for value.
2. `kwanta-data load` writes a table from a source file; python3-dbf and
   python3-dbfread must read back every value and the deleted flag.
"""
import base64
import datetime
import decimal
import json
import math
import os
import subprocess
import sys
import tempfile

import dbf
import dbfread

failures = []


def check(what, got, want):
    same = got == want
    if isinstance(want, float) and isinstance(got, (int, float)):
        same = math.isclose(got, want, rel_tol=1e-12, abs_tol=1e-12)
    if not same:
        failures.append("%s: got %r, want %r" % (what, got, want))


def as_dump(value, type_=None):
    """A python-dbf value in the form `kwanta-data dump` prints (character
    fields without the blanks that pad them to their width)."""
    if value is None:
        return None
    if isinstance(value, dbf.NullType) or value is dbf.Null:
        return None
    if isinstance(value, bool):
        return value
    if isinstance(value, decimal.Decimal):
        return float(value)
    if isinstance(value, datetime.datetime):
        return value.isoformat(timespec="seconds")
    if isinstance(value, datetime.date):
        return value.isoformat()
    if isinstance(value, (bytes, bytearray)):
        return base64.b64encode(bytes(value)).decode()
    if isinstance(value, str) and type_ == "C":
        return value.rstrip(" ")
    return value


def python_writes_we_read(tool, folder):
    path = os.path.join(folder, "py.dbf")
    table = dbf.Table(path, "name C(20) null; qty N(8,2); rate F(10,3); price Y; stamp T; day D; ok L; "
                      "cnt I; ratio B; notes M; pic G", dbf_type="vfp", codepage="cp1252")
    table.open(mode=dbf.READ_WRITE)
    rows = [
        ("Café – über", 12.5, -3.125, decimal.Decimal("12.3456"), datetime.datetime(2024, 2, 29, 13, 45, 10),
         datetime.date(2024, 2, 29), True, -7, 3.25, "memo " * 100, b"\x00\x01\xff"),
        (dbf.Null, -1.25, 0.001, decimal.Decimal("-922337203685.4775"), datetime.datetime(1999, 12, 31, 23, 59, 59),
         datetime.date(1900, 1, 1), False, -2147483647, -1e10, "", b""),
        ("gone", 0, 0, 0, None, None, None, 0, 0.0, "short", b""),
        ("", 99999.99, 0, 0, None, None, False, 2147483646, 1e-300, "x" * 1000, b"\x89PNG" * 40),
    ]
    for r in rows:
        table.append(r)
    dbf.delete(table[2])
    table.close()

    # What python-dbf itself reads back is the reference.
    table = dbf.Table(path)
    table.open()
    names = [n.upper() for n in table.field_names]
    types = [chr(table.field_info(n).field_type) for n in table.field_names]
    expected = [(dict(zip(names, (as_dump(rec[i], types[i]) for i in range(len(names))))), dbf.is_deleted(rec))
                for rec in table]
    table.close()

    out = subprocess.run([tool, "dump", path], capture_output=True, check=True, text=True).stdout
    got = [json.loads(line) for line in out.splitlines()]
    check("row count", len(got), len(expected))
    for n, (row, (want, deleted)) in enumerate(zip(got, expected), 1):
        check("row %d deleted" % n, row["_deleted"], deleted)
        for name, value in want.items():
            if name == "OK" and value is None:
                value = False  # an unset logical reads false
            if name in ("STAMP", "DAY") and value is None:
                value = ""  # the empty date
            check("row %d %s" % (n, name), row.get(name), value)

    # dbfread agrees on the rows that are not deleted.
    plain = [r for r in dbfread.DBF(path, encoding="cp1252", char_decode_errors="strict")]
    check("dbfread rows", len(plain), sum(1 for _, d in expected if not d))


def python_old_tables_we_read(tool, folder):
    """dBase III (0x83, .dbt memo) and FoxPro 2 (0xF5, .fpt memo) tables."""
    for kind, version in (("db3", 0x83), ("fp", 0xF5)):
        path = os.path.join(folder, "old_%s.dbf" % kind)
        table = dbf.Table(path, "name C(8); qty N(7,2); day D; ok L; notes M", dbf_type=kind)
        table.open(mode=dbf.READ_WRITE)
        rows = [("abc", 1.5, datetime.date(2020, 5, 6), True, "memo " * 200),
                ("def", -2.25, None, False, ""),
                ("ghi", 0, datetime.date(1999, 12, 31), True, "short")]
        for r in rows:
            table.append(r)
        dbf.delete(table[1])
        table.close()
        with open(path, "rb") as f:
            check("%s version" % kind, f.read(1)[0], version)
        out = subprocess.run([tool, "dump", path], capture_output=True, check=True, text=True).stdout
        got = [json.loads(line) for line in out.splitlines()]
        check("%s rows" % kind, len(got), 3)
        for n, (row, want) in enumerate(zip(got, rows), 1):
            check("%s row %d deleted" % (kind, n), row["_deleted"], n == 2)
            check("%s row %d name" % (kind, n), row["NAME"], want[0])
            check("%s row %d qty" % (kind, n), row["QTY"], float(want[1]))
            check("%s row %d day" % (kind, n), row["DAY"], want[2].isoformat() if want[2] else "")
            check("%s row %d ok" % (kind, n), row["OK"], want[3])
            check("%s row %d notes" % (kind, n), row["NOTES"], want[4])


def we_write_python_reads(tool, folder):
    source = {
        "fields": [
            {"name": "name", "type": "C", "width": 20, "null": True},
            {"name": "qty", "type": "N", "width": 10, "decimals": 2},
            {"name": "rate", "type": "F", "width": 12, "decimals": 4},
            {"name": "price", "type": "Y"},
            {"name": "stamp", "type": "T"},
            {"name": "day", "type": "D"},
            {"name": "ok", "type": "L"},
            {"name": "cnt", "type": "I"},
            {"name": "ratio", "type": "B", "decimals": 3},
            {"name": "notes", "type": "M"},
            {"name": "pic", "type": "G"},
        ],
        "rows": [
            ["Zoë & Søren", 1234567.89, -0.5, 1.2345, "2026-12-27T08:09:10", "2026-12-27", True, 42, math.pi,
             "line one\r\nline two " * 40, base64.b64encode(b"\x00GIF89a\xff").decode()],
            [None, -7, 0, -99999.9999, "", "", False, -2147483647, -2.5, "", ""],
            ["deleted row", 0, 0, 0, "2000-01-01T00:00:00", "2000-01-01", True, 0, 0, "gone", ""],
        ],
        "deleted": [3],
    }
    src = os.path.join(folder, "src.json")
    with open(src, "w", encoding="utf-8") as f:
        json.dump(source, f, ensure_ascii=False)
    out = os.path.join(folder, "OUT.DBF")
    subprocess.run([tool, "load", src, out], check=True)

    table = dbf.Table(out)
    table.open()
    check("python-dbf type", table.version, dbf.VfpTable._version)
    recs = list(table)
    check("python-dbf rows", len(recs), 3)
    for n, (rec, want) in enumerate(zip(recs, source["rows"]), 1):
        check("row %d deleted" % n, dbf.is_deleted(rec), n == 3)
        for i, field in enumerate(source["fields"]):
            got = as_dump(rec[i], field["type"])
            value = want[i]
            if field["type"] in "TD" and value == "":
                value = None
            if field["type"] == "T" and got is not None:
                got = got.replace(" ", "T")
            if field["type"] in "NFBY" and value is not None:
                value = float(value)
            if field["type"] == "I" and value is not None:
                value = int(value)
            if field["type"] == "B":
                value = float(value)
            check("python-dbf row %d %s" % (n, field["name"]), got, value)
    table.close()

    plain = list(dbfread.DBF(out, encoding="cp1252", char_decode_errors="strict"))
    check("dbfread rows", len(plain), 2)
    check("dbfread name", plain[0]["NAME"], source["rows"][0][0])
    # dbfread does not read null flags; python-dbf checked them above.
    check("dbfread memo", plain[0]["NOTES"], source["rows"][0][9])
    check("dbfread currency", float(plain[0]["PRICE"]), 1.2345)
    check("dbfread stamp", plain[0]["STAMP"], datetime.datetime(2026, 12, 27, 8, 9, 10))
    check("dbfread double", plain[0]["RATIO"], math.pi)


def main():
    tool = sys.argv[1]
    with tempfile.TemporaryDirectory() as folder:
        python_writes_we_read(tool, folder)
        python_old_tables_we_read(tool, folder)
        we_write_python_reads(tool, folder)
    for f in failures:
        print("FAIL", f)
    if failures:
        sys.exit(1)
    print("dbf interop: all values agree")


if __name__ == "__main__":
    main()
