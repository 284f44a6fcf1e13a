"""Runs bench_engine, then the same work in SQLite (Python's sqlite3, the
statements run inside SQLite) over the rows bench_engine wrote, and prints
both side by side with the ratio SQLite's time over Kwanta's (above 1: Kwanta
is faster). Also the peak resident memory of a run that only scans.
Usage: /usr/bin/python3 bench/sqlite_engine.py [build/bench/bench_engine]"""
import datetime
import json
import os
import sqlite3
import subprocess
import sys
import time

import dbfread

TMP = os.environ.get("TMPDIR", "/tmp")
TABLE = os.path.join(TMP, "kwanta_bench_engine.dbf")
FIELDS = ["code", "name", "amount", "qty", "day", "open", "count", "price", "stamp", "ratio"]


def kwanta_times(program, extra=()):
    out = subprocess.run([program, "--benchmark_format=json", *extra], check=True, capture_output=True,
                         text=True).stdout
    times = {}
    for b in json.loads(out)["benchmarks"]:
        scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b["time_unit"]]
        times[b["name"].split("/")[0]] = b["real_time"] * scale
    return times


def plain(v):
    if isinstance(v, (datetime.date, datetime.datetime)):
        return v.isoformat()
    if isinstance(v, bool):
        return int(v)
    if hasattr(v, "as_integer_ratio") and not isinstance(v, (int, float)):
        return float(v)
    return v


def load(db):
    db.execute("CREATE TABLE big (%s)" % ", ".join(FIELDS))
    rows = dbfread.DBF(TABLE, encoding="cp1252", lowernames=True, ignore_missing_memofile=True)
    db.executemany("INSERT INTO big VALUES (%s)" % ", ".join("?" * len(FIELDS)),
                   (tuple(plain(r[f]) for f in FIELDS) for r in rows))
    db.commit()


def best_ms(run, runs):
    best = None
    for _ in range(runs):
        start = time.perf_counter()
        run()
        elapsed = (time.perf_counter() - start) * 1000.0
        best = elapsed if best is None else min(best, elapsed)
    return best


def sqlite_times(db):
    one = lambda sql, *a: (lambda: db.execute(sql, a).fetchall())
    code8 = db.execute("SELECT substr(code, 1, 8) FROM big WHERE rowid = 4322").fetchone()[0]
    name = "Customer number 4321"
    times = {
        "BM_ScanDecode": best_ms(one("SELECT " + ", ".join("max(%s)" % f for f in FIELDS) + " FROM big"), 3),
        "BM_CountTwoFields": best_ms(one("SELECT count(*) FROM big WHERE qty > 500 AND open"), 5),
        "BM_CountLeft": best_ms(one("SELECT count(*) FROM big WHERE substr(code, 1, 8) = ?", code8), 5),
    }

    def build():
        db.execute("CREATE INDEX big_code ON big (code)")

    def drop():
        db.execute("DROP INDEX big_code")

    best = None
    for _ in range(3):
        start = time.perf_counter()
        build()
        elapsed = (time.perf_counter() - start) * 1000.0
        drop()
        best = elapsed if best is None else min(best, elapsed)
    times["BM_BuildTag"] = best
    db.execute("CREATE INDEX big_name ON big (name)")
    best = None
    for _ in range(2000):
        start = time.perf_counter()
        db.execute("CREATE TEMP TABLE hits AS SELECT * FROM big WHERE name = ?", (name,))
        elapsed = (time.perf_counter() - start) * 1000.0
        db.execute("DROP TABLE hits")
        best = elapsed if best is None else min(best, elapsed)
    times["BM_QueryByTag"] = best
    return times


def main():
    program = sys.argv[1] if len(sys.argv) > 1 else "build/bench/bench_engine"
    kwanta = kwanta_times(program)
    # A run that only scans (the table written already), for its peak resident
    # memory, beside that of a run that does nothing (the program and its libraries).
    def peak_kb(pattern):
        run = subprocess.Popen([program, "--benchmark_filter=" + pattern], stdout=subprocess.DEVNULL)
        return os.wait4(run.pid, 0)[2].ru_maxrss

    peak = peak_kb("BM_ScanDecodeViews$")
    idle = peak_kb("NoSuchBenchmark")
    db = sqlite3.connect(":memory:")
    load(db)
    lite = sqlite_times(db)
    print("%-20s %12s %12s %8s" % ("benchmark", "kwanta ms", "sqlite ms", "ratio"))
    for name, ms in kwanta.items():
        if name in lite:
            print("%-20s %12.3f %12.3f %8.2f" % (name, ms, lite[name], lite[name] / ms))
        else:
            print("%-20s %12.3f %12s" % (name, ms, "-"))
    print("peak resident memory of a scan-only run: %.1f MB, %.1f MB above a run that does nothing" %
          (peak / 1024.0, (peak - idle) / 1024.0))


if __name__ == "__main__":
    main()
