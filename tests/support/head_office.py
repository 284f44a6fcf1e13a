#!/usr/bin/env python3
"""Head office for the exchange tests: takes what a representative sent.

    head_office.py REPFOLDER FLAGNAME [--rep CODE] [--orders ID,ID] [--demo]
    head_office.py --package FOLDER [--demo]

--package writes the catalog and availability update (below) into FOLDER,
as an import package waiting in an inbox, and does nothing else. --demo
makes the update one of the demo installation's catalog (_X0001 restyled,
_X0005 new, _X0003 in size 2 only, _X0900 unknown) in place of the test
catalog's.

REPFOLDER holds the representative's "up" and "down" folders. Every file of
"up" is checked and moved to "received": order files must be tables, a
child-table file must come beside its order header and each of its rows must
belong to an order of that header file; a memo file must come beside its
table. The answer goes to "down", each file written under a hidden name and
renamed when complete:

    CATALOG.004  catalog lines, keyed on X_ID: A100 takes the style code
                 A100-2027, A300 is a new line
    AVAIL.004    availability by X_ID (the fields its rule lists): A200
                 available in size 2 only; A900, a line the
                 representative does not have
    RECEIPT.XML  one element per file received, with its row count
    FLAGNAME     the success flag, last (none when the name is empty: the
                 vendor gates its import on no flag)

With --rep every name must be an export name of that representative code
for today (code, month 1-9 A-C, day 1-9 A-V, two counter characters, an
extension) and every row of a table with export stamps (<xxx>_XFNAME,
<xxx>_XFDATE) must carry the name of its file and today's date. With
--orders the header files together must hold exactly those orders.

Exits 1 without answering when nothing came or a check fails.
"""
import argparse
import datetime
import os
import re
import struct
import sys

HEADER = ".009"
CHILDREN = (".010", ".011", ".013", ".014", ".360", ".361", ".362")
MEMO = ".FPT"


def read_table(path):
    """The rows of a table as dicts of text values (memo fields left out)."""
    with open(path, "rb") as f:
        data = f.read()
    if len(data) < 32 or data[0] not in (0x03, 0x30, 0x31, 0x32, 0x83, 0xF5):
        raise ValueError("not a table")
    count, header_len, record_len = struct.unpack_from("<IHH", data, 4)
    fields, pos, offset = [], 32, 1
    while data[pos] != 0x0D:
        name = data[pos:pos + 11].split(b"\0", 1)[0].decode("ascii")
        ftype, width = chr(data[pos + 11]), data[pos + 16]
        fields.append((name, ftype, offset, width))
        offset += width
        pos += 32
    if offset != record_len or header_len + count * record_len > len(data):
        raise ValueError("the records do not fit the header")
    rows = []
    for r in range(count):
        rec = data[header_len + r * record_len:header_len + (r + 1) * record_len]
        if rec[0:1] == b"*":
            continue
        rows.append({n: rec[o:o + w].decode("cp1252").rstrip()
                     for n, t, o, w in fields if t in "CNDL"})
    return rows


def write_table(path, fields, rows):
    """A table of C, N, L and D fields; rows are tuples of Python values."""
    record_len = 1 + sum(w for _, _, w in fields)
    today = datetime.date.today()
    out = bytearray(struct.pack("<BBBBIHH", 0x03, today.year - 1900, today.month, today.day,
                                len(rows), 32 + 32 * len(fields) + 1, record_len))
    out += bytes(20)
    for name, ftype, width in fields:
        out += name.encode("ascii").ljust(11, b"\0") + ftype.encode("ascii") + bytes(4)
        out += bytes([width, 0]) + bytes(14)
    out += b"\x0D"
    for row in rows:
        out += b" "
        for (name, ftype, width), value in zip(fields, row):
            if ftype == "L":
                text = "T" if value else "F"
            elif ftype == "N":
                text = str(value).rjust(width)
            elif ftype == "D":
                text = value.strftime("%Y%m%d") if value else ""
            else:
                text = value
            out += text.encode("cp1252")[:width].ljust(width, b" ")
    out += b"\x1A"
    write_complete(path, bytes(out))


def write_complete(path, data):
    folder, name = os.path.split(path)
    hidden = os.path.join(folder, "." + name + ".part")
    with open(hidden, "wb") as f:
        f.write(data)
    os.replace(hidden, path)


def check(up, names):
    """Row counts by file name; raises ValueError naming what is wrong."""
    upper = {n.upper(): n for n in names}
    orders = {}
    counts = {}
    for n in names:
        base, ext = os.path.splitext(n.upper())
        if os.path.getsize(os.path.join(up, n)) == 0:
            raise ValueError(n + " is empty")
        if ext == MEMO:
            if not any(o.startswith(base + ".") and o != n.upper() for o in upper):
                raise ValueError(n + " came without its table")
            counts[n] = 0
        elif ext == HEADER:
            rows = read_table(os.path.join(up, n))
            orders[base] = {r["O_ID"] for r in rows}
            counts[n] = len(rows)
    for n in names:
        base, ext = os.path.splitext(n.upper())
        if ext not in CHILDREN:
            continue
        if not orders:
            raise ValueError(n + " came without its order header")
        rows = read_table(os.path.join(up, n))
        stray = sorted({r["O_ID"] for r in rows} - set().union(*orders.values()))
        if stray:
            raise ValueError(n + " holds lines of orders that were not sent: " + ", ".join(stray))
        counts[n] = len(rows)
    for n in names:
        counts.setdefault(n, 0)
    return counts


def check_names_and_stamps(up, names, rep):
    """Raises ValueError for a name not made for `rep` today or a stale stamp."""
    today = datetime.date.today()
    month = "123456789ABC"[today.month - 1]
    day = "123456789ABCDEFGHIJKLMNOPQRSTUV"[today.day - 1]
    pattern = re.compile(re.escape(rep.upper()) + month + day + r"[0-9A-Z]{2}\.[0-9A-Z]+$")
    for n in names:
        if not pattern.match(n):
            raise ValueError(n + " is not an export name of " + rep.upper() + " for today")
        if n.upper().endswith(MEMO):
            continue
        path = os.path.join(up, n)
        rows = read_table(path)
        for r in rows:
            for field, value in r.items():
                if len(field) == 10 and field.endswith("_XFNAME") and value != n.upper():
                    raise ValueError(n + " has a row stamped " + repr(value))
                if len(field) == 10 and field.endswith("_XFDATE") and value != today.strftime("%Y%m%d"):
                    raise ValueError(n + " has a row dated " + repr(value))


def check_orders(up, names, expected):
    got = set()
    for n in names:
        if n.upper().endswith(HEADER):
            got |= {r["O_ID"] for r in read_table(os.path.join(up, n))}
    if got != set(expected):
        raise ValueError("the orders sent are " + ", ".join(sorted(got)) + ", not " + ", ".join(sorted(expected)))


def write_package(folder, demo=False):
    """The catalog and availability update: of the test catalog (A100...) or,
    with `demo`, of the demo installation's catalog (_X0001...)."""
    sizes = [("XLZ%d" % z, "L", 1) for z in range(1, 7)]
    if demo:
        # Whole rows: a keyed update without a field list writes every field.
        fields = [("X_ID", "C", 10), ("LIN_BCODE", "C", 8), ("LIN_PICK", "L", 1), ("SCODE", "C", 10),
                  ("CCODE", "C", 3), ("Z_ID", "C", 10), ("XLAV", "L", 1)] + sizes + [
                  ("XLEMB", "L", 1), ("G1_ID", "C", 10), ("SHERLOCK", "C", 30)]
        catalog = [("_X0001", "00001100", True, "PLO110", "NAV", "_Z0001", True) + (True,) * 5 + (False,) +
                   (True, "_G0001", "POLO SHIRT NAVY"),
                   ("_X0005", "00005100", True, "PLO300", "RED", "_Z0001", True) + (True,) * 5 + (False,) +
                   (True, "_G0001", "POLO SHIRT RED")]
        avail = [("_X0003", True, False, True, False, False, False, False),
                 ("_X0900", True, True, True, True, True, True, True)]
    else:
        fields = [("X_ID", "C", 10), ("C_ID", "C", 10), ("SCODE", "C", 10), ("Z_ID", "C", 10)]
        catalog = [("A100", "QEL", "A100-2027", "S1"), ("A300", "QEL", "A300", "S1")]
        avail = [("A200", True, False, True, False, False, False, False),
                 ("A900", True, True, True, True, True, True, True)]
    write_table(os.path.join(folder, "CATALOG.004"), fields, catalog)
    write_table(os.path.join(folder, "AVAIL.004"),
                [("X_ID", "C", 10), ("XLAV", "L", 1)] + sizes, avail)


def answer(down, counts, flag, demo):
    write_package(down, demo)
    receipt = "<receipt>\r\n" + "".join(
        '  <file name="%s" rows="%d"/>\r\n' % (n.upper(), c) for n, c in sorted(counts.items())) + "</receipt>\r\n"
    write_complete(os.path.join(down, "RECEIPT.XML"), receipt.encode("ascii"))
    if flag:
        write_complete(os.path.join(down, flag), b"SUCCESS FLAG FILE\r\n")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("folder", nargs="?")
    parser.add_argument("flag", nargs="?")
    parser.add_argument("--rep")
    parser.add_argument("--orders")
    parser.add_argument("--package")
    parser.add_argument("--demo", action="store_true")
    args = parser.parse_args()
    if args.package:
        write_package(args.package, args.demo)
        return 0
    if not args.folder or args.flag is None:
        parser.error("REPFOLDER and FLAGNAME are needed")
    folder, flag = args.folder, args.flag
    up, down = os.path.join(folder, "up"), os.path.join(folder, "down")
    received = os.path.join(folder, "received")
    os.makedirs(received, exist_ok=True)
    names = sorted(n for n in os.listdir(up) if not n.startswith(".") and not n.endswith(".part"))
    if not names:
        print("nothing arrived", file=sys.stderr)
        return 1
    try:
        counts = check(up, names)
        if args.rep:
            check_names_and_stamps(up, names, args.rep)
        if args.orders is not None:
            check_orders(up, names, [o for o in args.orders.split(",") if o])
    except (ValueError, KeyError, IndexError, struct.error) as e:
        print("refused: %s" % e, file=sys.stderr)
        return 1
    for n in names:
        os.replace(os.path.join(up, n), os.path.join(received, n))
    answer(down, counts, flag, args.demo)
    return 0


if __name__ == "__main__":
    sys.exit(main())
