"""Reads a table with dbfread and prints what it sees as one JSON object.

Usage: dbfread_dump.py TABLE.dbf

The C++ test that wrote the table compares this with what it wrote, so the
values are rendered in a form that needs no floating-point guesswork:
C, V, M text as it is; G as hex; L as true/false; D as YYYY-MM-DD ("" when
blank); T as YYYY-MM-DD HH:MM:SS.mmm ("" when blank); I and B as JSON
numbers; N and F with the column's decimals; Y with four decimals. A value whose
null bit is set is JSON null, whatever dbfread made of the bytes.

dbfread hands the hidden _NullFlags column over as raw bytes and does not
interpret it, so the null and length bits are read here, numbered the way
Visual FoxPro numbers them: in column order, a V column first takes a length
bit, then a nullable column takes its null bit.
"""

import json
import struct
import sys
from decimal import Decimal

from dbfread import DBF, FieldParser


class Parser(FieldParser):
    # dbfread reads V like C and would keep the length byte that ends a value
    # shorter than the column; keep the bytes and cut them with the length bit.
    def parseV(self, field, data):
        return bytes(data)


def subrecords(path):
    """Flags byte and autoincrement counter of each field subrecord (dbfread keeps them in reserved bytes)."""
    with open(path, 'rb') as f:
        head = f.read(32)
        header_length = struct.unpack_from('<H', head, 8)[0]
        rest = f.read(header_length - 32)
    out = []
    for pos in range(0, len(rest) - 31, 32):
        if rest[pos] == 0x0D:
            break
        d = rest[pos:pos + 32]
        out.append({'flags': d[18], 'next': struct.unpack_from('<I', d, 19)[0], 'step': d[23]})
    return out


def bit(flags, n):
    return (flags[n // 8] >> (n % 8)) & 1


def render(field, value, var_bit, flags, encoding):
    t = field.type
    if t == 'C':
        return value
    if t == 'V':
        n = value[-1] if var_bit is not None and bit(flags, var_bit) else len(value)
        return value[:n].decode(encoding)
    if t == 'M':
        return '' if value is None else value
    if t == 'G':
        return '' if value is None else bytes(value).hex()
    if t == 'L':
        return value
    if t == 'D':
        return '' if value is None else value.isoformat()
    if t == 'T':
        return '' if value is None else value.isoformat(sep=' ', timespec='milliseconds')
    if t == 'I':
        return value
    if t in 'NF':
        return '' if value is None else '%.*f' % (field.decimal_count, value)
    if t == 'Y':
        return str(value.quantize(Decimal('0.0001')))
    if t == 'B':
        return value
    raise SystemExit('dbfread_dump.py: no rendering for column %s of type %r' % (field.name, t))


def main():
    if len(sys.argv) != 2:
        raise SystemExit('usage: dbfread_dump.py TABLE.dbf')
    path = sys.argv[1]
    table = DBF(path, load=True, lowernames=True, parserclass=Parser)
    extra = subrecords(path)
    if len(extra) != len(table.fields):
        raise SystemExit('dbfread_dump.py: %d field subrecords, dbfread found %d fields' % (len(extra), len(table.fields)))

    columns = []
    bits = 0
    for field, sub in zip(table.fields, extra):
        if field.type == '0':
            continue
        var_bit = null_bit = None
        if field.type in 'VQ':
            var_bit, bits = bits, bits + 1
        if sub['flags'] & 0x02:
            null_bit, bits = bits, bits + 1
        columns.append((field, var_bit, null_bit, sub))

    def row(record):
        flags = record.get('_nullflags', b'')
        if bits and len(flags) * 8 < bits:
            raise SystemExit('dbfread_dump.py: _NullFlags has %d bytes for %d bits' % (len(flags), bits))
        out = {}
        for field, var_bit, null_bit, _ in columns:
            if null_bit is not None and bit(flags, null_bit):
                out[field.name] = None
            else:
                out[field.name] = render(field, record[field.name], var_bit, flags, table.encoding)
        return out

    json.dump({
        'version': table.header.dbversion,
        'numrecords': table.header.numrecords,
        # The header's own year byte: dbfread guesses the century of a small
        # one, GDAL and dBase count it from 1900.
        'year': table.header.year,
        'encoding': table.encoding,
        'fields': [{
            'name': field.name,
            'type': field.type,
            'length': field.length,
            'decimals': field.decimal_count,
            'nullable': null_bit is not None,
            'autoincrement': (sub['flags'] & 0x0C) == 0x0C,
            'next': sub['next'],
            'step': sub['step'],
        } for field, var_bit, null_bit, sub in columns],
        'records': [row(r) for r in table.records],
        'deleted': [row(r) for r in table.deleted],
    }, sys.stdout, ensure_ascii=True)
    sys.stdout.write('\n')


if __name__ == '__main__':
    main()
