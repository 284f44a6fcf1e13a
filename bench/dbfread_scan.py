"""Times python3-dbfread on the table bench_table writes, for the ratio in
bench/README.md. Usage: /usr/bin/python3 bench/dbfread_scan.py [TABLE]"""
import os
import sys
import time

import dbfread

path = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.environ.get("TMPDIR", "/tmp"), "kwanta_bench_table.dbf")
best = None
for _ in range(3):
    start = time.perf_counter()
    rows = 0
    for record in dbfread.DBF(path, encoding="cp1252", ignore_missing_memofile=True):
        rows += 1
    elapsed = time.perf_counter() - start
    best = elapsed if best is None else min(best, elapsed)
print("dbfread: %d rows in %.3f s = %.0f rows/s" % (rows, best, rows / best))
