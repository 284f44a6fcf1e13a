#!/usr/bin/env python3
"""Head office for the transfer tests: takes what a representative sent.

    head_office.py REPFOLDER FLAGNAME

REPFOLDER holds the representative's "up" and "down" folders. Every file of
"up" is checked (not empty; a child-table file only beside its order
header) and moved to "received"; the answer package goes to "down": one
receipt line per file received, then the success flag, written last. Exits
1 without answering when nothing came or a check fails.
"""
import os
import sys

HEADER = ".009"
CHILDREN = (".010", ".011", ".013", ".014", ".360", ".361", ".362")


def main():
    folder, flag = sys.argv[1], sys.argv[2]
    up, down = os.path.join(folder, "up"), os.path.join(folder, "down")
    received = os.path.join(folder, "received")
    os.makedirs(received, exist_ok=True)
    names = sorted(n for n in os.listdir(up) if not n.startswith(".") and not n.endswith(".part"))
    if not names:
        print("nothing arrived", file=sys.stderr)
        return 1
    bases = {os.path.splitext(n)[0].upper() for n in names if n.upper().endswith(HEADER)}
    lines = []
    for n in names:
        path = os.path.join(up, n)
        base, ext = os.path.splitext(n)
        if os.path.getsize(path) == 0:
            print(n + " is empty", file=sys.stderr)
            return 1
        if ext.upper() in CHILDREN and base.upper() not in bases:
            print(n + " came without its order header", file=sys.stderr)
            return 1
        lines.append("%s %d" % (n.upper(), os.path.getsize(path)))
    for n in names:
        os.replace(os.path.join(up, n), os.path.join(received, n))
    with open(os.path.join(down, "RECEIPT.TXT"), "w", newline="") as f:
        f.write("".join(line + "\r\n" for line in lines))
    with open(os.path.join(down, flag), "w", newline="") as f:
        f.write("SUCCESS FLAG FILE\r\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
