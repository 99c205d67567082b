"""Writes a Visual FoxPro table with python-dbf from a JSON description on stdin.

Usage: pydbf_write.py TABLE.dbf < description.json

The description is {"fields": "<python-dbf field list>", "codepage": "cp1252",
"rows": [{"values": {column: value}, "deleted": bool}]}. Values come as JSON
and are converted by the column's type: D "YYYY-MM-DD", T "YYYY-MM-DD
HH:MM:SS.mmm", N and Y decimal text, B and I numbers, L true/false, C and M
text; JSON null stores a null (the column must be declared "null").
"""

import datetime
import json
import sys
from decimal import Decimal

import dbf


def convert(kind, value):
    if value is None:
        return dbf.Null
    if kind == 'D':
        return datetime.date.fromisoformat(value)
    if kind == 'T':
        return datetime.datetime.fromisoformat(value)
    if kind in 'NY':
        return Decimal(value)
    if kind == 'B':
        return float(value)
    if kind == 'I':
        return int(value)
    if kind == 'L':
        return bool(value)
    if kind in 'CM':
        return value
    raise SystemExit('pydbf_write.py: no conversion for type %r' % kind)


def main():
    if len(sys.argv) != 2:
        raise SystemExit('usage: pydbf_write.py TABLE.dbf < description.json')
    description = json.load(sys.stdin)
    table = dbf.Table(sys.argv[1], description['fields'], dbf_type='vfp', codepage=description.get('codepage', 'cp1252'))
    table.open(dbf.READ_WRITE)
    try:
        for row in description['rows']:
            values = {}
            for name, value in row['values'].items():
                kind = chr(table.field_info(name).field_type)
                values[name] = convert(kind, value)
            table.append(values)
            if row.get('deleted'):
                dbf.delete(table[-1])
    finally:
        table.close()


if __name__ == '__main__':
    main()
