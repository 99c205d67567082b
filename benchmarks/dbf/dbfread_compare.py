#!/usr/bin/python3
"""Times reading a whole table with dbfread, as a yardstick for dbf_bench.

Reads every field of every row, memos included, the way BM_ScanAllFields
does, and prints the time and the rate in MB/s of .dbf file (MiB, as Google
Benchmark counts them).

    TAVRELL_BENCH_KEEP=/tmp/bench build-release/benchmarks/dbf/dbf_bench
    /usr/bin/python3 benchmarks/dbf/dbfread_compare.py /tmp/bench/bench40.dbf

Run it with Debian's /usr/bin/python3, which has python3-dbfread.
"""

import argparse
import os
import sys
import time

try:
    from dbfread import DBF
except ImportError:
    sys.exit("dbfread is missing: run this with /usr/bin/python3 (Debian's python3-dbfread)")


def read_all(path):
    table = DBF(path, load=False, encoding="cp1252", char_decode_errors="strict")
    rows = 0
    chars = 0
    for record in table:
        # Touch every value so nothing is left lazy.
        for value in record.values():
            if isinstance(value, str):
                chars += len(value)
        rows += 1
    return rows, chars, len(table.field_names)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("dbf", help="the .dbf file (its .fpt beside it)")
    parser.add_argument("--repeat", type=int, default=3, help="runs; the best is reported (default 3)")
    args = parser.parse_args()

    size = os.path.getsize(args.dbf)
    best = None
    for _ in range(max(1, args.repeat)):
        start = time.perf_counter()
        rows, chars, fields = read_all(args.dbf)
        elapsed = time.perf_counter() - start
        best = elapsed if best is None else min(best, elapsed)

    mib = size / (1024 * 1024)
    print(f"dbfread {sys.modules['dbfread'].__version__}: {rows} rows x {fields} fields, "
          f"{mib:.1f} MiB .dbf, {chars} characters of text")
    print(f"best of {max(1, args.repeat)}: {best * 1000:.0f} ms, {mib / best:.1f} MiB/s, "
          f"{best / rows * 1e6:.2f} us per row")


if __name__ == "__main__":
    main()
