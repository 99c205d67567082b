#!/usr/bin/python3
"""Times one read of a comma-separated file by python's csv module, for import_bench.

Reads every record of the file (UTF-8, quoted fields as RFC 4180 has them)
and prints one line: "seconds RECORDS" for the best of --repeat runs.

    /usr/bin/python3 benchmarks/exchange/peer_csv.py /tmp/import-64.csv
"""

import argparse
import csv
import sys
import time


def read(path):
    records = 0
    with open(path, newline="", encoding="utf-8-sig") as f:
        for record in csv.reader(f):
            if record:
                records += 1
    return records


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("csv", help="the file")
    parser.add_argument("--repeat", type=int, default=3, help="runs; the best is reported (default 3)")
    args = parser.parse_args()
    csv.field_size_limit(1 << 20)  # the import's own bound on a record
    best = None
    records = 0
    for _ in range(max(1, args.repeat)):
        start = time.perf_counter()
        records = read(args.csv)
        elapsed = time.perf_counter() - start
        best = elapsed if best is None else min(best, elapsed)
    print(f"{best:.6f} {records}")


if __name__ == "__main__":
    sys.exit(main())
