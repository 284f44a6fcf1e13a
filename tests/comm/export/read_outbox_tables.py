#!/usr/bin/env python3
"""Reads outbox table files with python3-dbf, an independent reader, and
prints what they hold as JSON: per file its memo file's name and every row
as field -> value (character fields without the blanks that pad them, memos
as they stand, dates in ISO form).

    read_outbox_tables.py FILE...

An outbox table keeps its number extension (R1263501.009) and its memo file
beside it under the base name (R1263501.FPT), as the platform opens them;
python3-dbf wants a .dbf name, so each file is read through links named
<base>.DBF and <base>.FPT in a scratch folder.
"""
import datetime
import json
import os
import sys
import tempfile

import dbf


def plain(value, kind):
    if value is None or value is dbf.Null:
        return None
    if kind == "C":
        return str(value).rstrip(" ")
    if isinstance(value, bool):
        return value
    if isinstance(value, (datetime.date, datetime.datetime)):
        return value.isoformat()
    if isinstance(value, (int, float)):
        return float(value)
    return str(value)


def read(path, scratch):
    folder, name = os.path.split(path)
    base = os.path.splitext(name)[0]
    memo = None
    for entry in os.listdir(folder or "."):
        if entry.upper() == base.upper() + ".FPT":
            memo = entry
    os.symlink(os.path.abspath(path), os.path.join(scratch, base + ".DBF"))
    if memo:
        os.symlink(os.path.abspath(os.path.join(folder, memo)), os.path.join(scratch, base + ".FPT"))
    table = dbf.Table(os.path.join(scratch, base + ".DBF"))
    table.open()
    names = [n.upper() for n in table.field_names]
    kinds = [chr(table.field_info(n).field_type) for n in table.field_names]
    rows = [{names[i]: plain(record[i], kinds[i]) for i in range(len(names))} for record in table]
    table.close()
    return {"memo": memo, "rows": rows}


def main():
    out = {}
    for path in sys.argv[1:]:
        with tempfile.TemporaryDirectory() as scratch:
            out[os.path.basename(path)] = read(path, scratch)
    json.dump(out, sys.stdout)


if __name__ == "__main__":
    main()
