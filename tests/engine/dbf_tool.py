"""Independent readers and a writer of dBASE III tables, for the interop tests.

  dbf_tool.py dbfread FILE   print FILE's records as read by python3-dbfread
  dbf_tool.py dbf FILE       ... as read by python3-dbf
  dbf_tool.py write FILE     write a memo table with python3-dbf
  dbf_tool.py fields NAMES FILE...
                             for each FILE, a line "== FILE", then its records
                             as read by python3-dbfread with only the fields
                             NAMES (comma-separated), in that order

Records are printed one a line, live ones first, then those marked deleted:
the mark (' ' or '*') and the fields, separated by '|'. Text is trimmed of
trailing blanks, CR and LF are shown as \\r and \\n; numbers as %g, dates as
YYYYMMDD, logicals as T, F or ? (no value); an empty value prints as nothing.
"""
import datetime
import sys


def show(value):
    if value is None:
        return ''
    if isinstance(value, bool):
        return 'T' if value else 'F'
    if isinstance(value, (int, float)):
        return format(value, 'g')
    if isinstance(value, datetime.date):
        return value.strftime('%Y%m%d')
    if isinstance(value, bytes):
        value = value.decode('cp437')
    text = str(value).rstrip(' ')
    return text.replace('\r', '\\r').replace('\n', '\\n')


def show_logical(value):
    return '?' if value is None else show(bool(value))


def print_record(deleted, values, types):
    fields = [show_logical(v) if t == 'L' else show(v) for v, t in zip(values, types)]
    sys.stdout.write('|'.join(['*' if deleted else ' '] + fields) + '\n')


def read_dbfread(path):
    import dbfread
    table = dbfread.DBF(path, encoding='cp437', char_decode_errors='strict', load=True)
    types = [f.type for f in table.fields]
    for deleted, records in ((False, table.records), (True, table.deleted)):
        for record in records:
            print_record(deleted, list(record.values()), types)


def read_fields(names, *paths):
    import dbfread
    wanted = names.split(',')
    for path in paths:
        sys.stdout.write('== ' + path + '\n')
        table = dbfread.DBF(path, encoding='cp437', char_decode_errors='strict', load=True)
        types = {f.name: f.type for f in table.fields}
        for deleted, records in ((False, table.records), (True, table.deleted)):
            for record in records:
                print_record(deleted, [record[n] for n in wanted], [types[n] for n in wanted])


def read_dbf(path):
    import dbf
    table = dbf.Table(path)
    table.open(dbf.READ_ONLY)
    types = [chr(table.field_info(name).field_type) for name in table.field_names]
    rows = [(dbf.is_deleted(r), [r[name] for name in table.field_names]) for r in table]
    table.close()
    for want in (False, True):
        for deleted, values in rows:
            if deleted == want:
                print_record(deleted, values, types)


def write(path):
    import dbf
    table = dbf.Table(path, 'CODE C(6); QTY N(6,0); PRICE N(7,2); SOLD D; OK L; NOTES M',
                      dbf_type='db3', codepage='cp437')
    table.open(dbf.READ_WRITE)
    table.append(('A1', 5, 2.5, dbf.Date(2026, 3, 15), True, 'memo one\r\nline two'))
    table.append(('B2', -3, 0, None, False, ''))
    table.append(('C\u00e9', 7, 1.25, dbf.Date(1999, 1, 2), None, 'x' * 600))
    dbf.delete(table[1])
    table.close()


if __name__ == '__main__':
    commands = {'dbfread': read_dbfread, 'dbf': read_dbf, 'write': write, 'fields': read_fields}
    commands[sys.argv[1]](*sys.argv[2:])
