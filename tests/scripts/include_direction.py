#!/usr/bin/env python3
"""Every include of the program's sources points down the layer order.

Usage: include_direction.py SOURCE_DIR

A file may include files of its own layer and of the layers below it. Files
of sibling subsystems (orders, mainwindow, comm, management) reach each other
by registered name, never by include. Tests, benchmarks and tools are not
checked: they stand above everything.
"""
import os
import re
import sys

# Lowest first; folders on one line are siblings of the same rank.
LAYERS = [
    ["runtime/value"],
    ["runtime/os"],
    ["runtime/store"],
    ["runtime/expr"],
    ["runtime/table"],
    ["runtime/lang"],
    ["runtime/ui"],
    ["runtime/net"],
    ["runtime/report"],
    ["core"],
    ["classes"],
    ["lists"],
    ["orders", "mainwindow", "comm", "management"],
    ["editions"],
    ["app"],
]
RANK = {folder: rank for rank, folders in enumerate(LAYERS) for folder in folders}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def layer_of(path):
    """The layer folder a source-relative path lies in, or None."""
    for folder in sorted(RANK, key=len, reverse=True):
        if path == folder or path.startswith(folder + "/"):
            return folder
    return None


def main():
    root = sys.argv[1]
    offences = []
    checked = 0
    for folder in RANK:
        top = os.path.join(root, folder)
        for dirpath, _, files in os.walk(top):
            for name in sorted(files):
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.relpath(os.path.join(dirpath, name), root).replace(os.sep, "/")
                own = layer_of(path)
                checked += 1
                with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
                    for number, line in enumerate(f, 1):
                        m = INCLUDE.match(line)
                        if not m:
                            continue
                        target = layer_of(m.group(1))
                        if target is None or target == own:
                            continue
                        if RANK[target] < RANK[own]:
                            continue
                        why = "a sibling" if RANK[target] == RANK[own] else "a layer above"
                        offences.append(f"{path}:{number}: includes {m.group(1)} ({why}: {target})")
    if checked == 0:
        print(f"no sources found below {root}")
        return 1
    for o in offences:
        print(o)
    if offences:
        print(f"{len(offences)} includes point up the layer order "
              "(" + " <- ".join("/".join(l) for l in LAYERS) + ")")
        return 1
    print("every include points down the layer order")
    return 0


if __name__ == "__main__":
    sys.exit(main())
