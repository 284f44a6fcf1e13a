"""Runs bench_join and then the same queries in SQLite (Python's sqlite3) over
the rows bench_join wrote, and prints both side by side with their ratio.
Usage: /usr/bin/python3 bench/sqlite_join.py [build/bench/bench_join]
Without a program it times SQLite alone on the tables a previous run left."""
import json
import os
import sqlite3
import subprocess
import sys
import time

import dbfread

TMP = os.environ.get("TMPDIR", "/tmp")

# bench_join's queries, by benchmark name; the tagged one runs against the
# indexed SQLite table.
QUERIES = {
    "BM_InnerJoinGrouped": "SELECT c.region, COUNT(*) AS n, SUM(o.amount) AS total FROM orders o "
    "INNER JOIN customers c ON o.cust = c.cust GROUP BY c.region",
    "BM_LeftJoinGrouped": "SELECT c.region, COUNT(*) AS n, SUM(o.amount) AS total FROM orders o "
    "LEFT JOIN customers c ON o.cust = c.cust GROUP BY c.region",
    "BM_LeftJoinFromCustomers": "SELECT c.cust, COUNT(o.o_id) AS n, SUM(o.amount) AS total FROM customers c "
    "LEFT JOIN orders o ON o.cust = c.cust GROUP BY c.cust",
    "BM_InnerJoinByTag": "SELECT c.region, COUNT(*) AS n, SUM(o.amount) AS total FROM orders o "
    "INNER JOIN custtag c ON o.cust = c.cust GROUP BY c.region",
    "BM_InSubquery": "SELECT o.o_id FROM orders o WHERE o.cust IN "
    "(SELECT cust FROM customers WHERE region = 'R007')",
}


def kwanta_times(program):
    out = subprocess.run([program, "--benchmark_format=json"], check=True, capture_output=True, text=True).stdout
    times = {}
    for b in json.loads(out)["benchmarks"]:
        scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b["time_unit"]]
        times[b["name"]] = b["real_time"] * scale
    return times


def load(db, table, path):
    rows = list(dbfread.DBF(path, encoding="cp1252"))
    names = list(rows[0].keys())
    db.execute("CREATE TABLE %s (%s)" % (table, ", ".join(names)))
    db.executemany("INSERT INTO %s VALUES (%s)" % (table, ", ".join("?" * len(names))),
                   [tuple(r.values()) for r in rows])
    return len(rows)


def best_ms(db, sql, runs=20):
    best = None
    for _ in range(runs):
        start = time.perf_counter()
        db.execute(sql).fetchall()
        elapsed = (time.perf_counter() - start) * 1000.0
        best = elapsed if best is None else min(best, elapsed)
    return best


def main():
    kwanta = kwanta_times(sys.argv[1]) if len(sys.argv) > 1 else {}
    db = sqlite3.connect(":memory:")
    orders = load(db, "orders", os.path.join(TMP, "kwanta_bench_orders.dbf"))
    customers = load(db, "customers", os.path.join(TMP, "kwanta_bench_customers.dbf"))
    load(db, "custtag", os.path.join(TMP, "kwanta_bench_customers.dbf"))
    db.execute("CREATE INDEX custtag_cust ON custtag (cust)")
    print("%d orders, %d customers; SQLite %s" % (orders, customers, sqlite3.sqlite_version))
    print("%-26s %10s %10s %8s" % ("query", "kwanta ms", "sqlite ms", "ratio"))
    for name, sql in QUERIES.items():
        lite = best_ms(db, sql)
        own = kwanta.get(name)
        if own is None:
            print("%-26s %10s %10.2f %8s" % (name, "-", lite, "-"))
        else:
            print("%-26s %10.2f %10.2f %8.2f" % (name, own, lite, own / lite))


if __name__ == "__main__":
    main()
