#!/usr/bin/python3
"""Times one scan of a table by another xBase reader, for dbf_bench.

Reads every field but the memos of every row, the way BM_ScanAllButMemos
does, and prints one line: "seconds ROWS" for the best of --repeat runs, or
"missing WHY" when the reader is not installed.

    /usr/bin/python3 benchmarks/dbf/peer_scan.py dbfread /tmp/bench/bench40.dbf

Readers: dbfread (Debian python3-dbfread), dbf (python3-dbf) and gdal
(python3-gdal, OGR's dBase driver).
"""

import argparse
import sys
import time


def scan_dbfread(path):
    from dbfread import DBF
    from dbfread.field_parser import FieldParser

    class NoMemos(FieldParser):
        # The memo pointer, not the memo: memos are left out of this scan.
        def parseM(self, field, data):
            return data

        parseG = parseM

    table = DBF(path, load=False, encoding="cp1252", char_decode_errors="strict", parserclass=NoMemos)
    rows = 0
    for record in table:
        for value in record.values():
            pass
        rows += 1
    return rows


def scan_dbf(path):
    import dbf

    table = dbf.Table(path)
    rows = 0
    with table.open(mode=dbf.READ_ONLY):
        names = [name for name in table.field_names
                 if table.field_info(name).field_type not in (ord("M"), ord("G"), ord("W"))]
        for record in table:
            for name in names:
                record[name]
            rows += 1
    return rows


def scan_gdal(path):
    from osgeo import ogr

    source = ogr.Open(path)
    layer = source.GetLayer(0)
    definition = layer.GetLayerDefn()
    fields = range(definition.GetFieldCount())
    rows = 0
    for feature in layer:
        for i in fields:
            feature.GetField(i)
        rows += 1
    return rows


READERS = {"dbfread": scan_dbfread, "dbf": scan_dbf, "gdal": scan_gdal}
MODULES = {"dbfread": "dbfread (python3-dbfread)", "dbf": "dbf (python3-dbf)", "gdal": "osgeo (python3-gdal)"}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("reader", choices=sorted(READERS))
    parser.add_argument("dbf", help="the .dbf file")
    parser.add_argument("--repeat", type=int, default=3, help="runs; the best is reported (default 3)")
    args = parser.parse_args()
    best = None
    rows = 0
    for _ in range(max(1, args.repeat)):
        start = time.perf_counter()
        try:
            rows = READERS[args.reader](args.dbf)
        except ImportError as e:
            print(f"missing {MODULES[args.reader]} is not installed ({e})")
            return
        elapsed = time.perf_counter() - start
        best = elapsed if best is None else min(best, elapsed)
    print(f"{best:.6f} {rows}")


if __name__ == "__main__":
    sys.exit(main())
