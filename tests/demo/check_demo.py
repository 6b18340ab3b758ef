"""Checks a demo shop with an independent dBASE reader (python3-dbfread).

  check_demo.py FOLDER YYYYMMDD

FOLDER holds the demo shop made on the day YYYYMMDD. Prints one line per
problem found, then "N problems"; the exit status is 0 when there is none.

What a shop whose sales were typed in week by week holds:
- this year: each week's sales are booked under the week's Monday (1 January
  for the week that holds it; the sales week runs Monday to Sunday and week 1
  holds 1 January), weeks 52 and 53 count in December, so every month equals
  the sum of its weeks; the year-to-date quantities at the four prices add up
  to YTDTOTAL, which equals the sum of the weeks; YTDGROSS is the sum of each
  price times its quantity; no week after the current one holds sales;
- last year, closed: its summary table holds each item's months, total,
  gross and average price, the months are this year's JANLST ... DECLST, and
  the projections are those months grown by the class's INC, rounded;
- the shared tables: the class table, both locations' settings, a dozen
  customers with a purchase history, the register report folder.
"""
import datetime
import glob
import os
import sys

from dbfread import DBF

MONTHS = ['JAN', 'FEB', 'MAR', 'APR', 'MAY', 'JUN', 'JUL', 'AUG', 'SEP', 'OCT', 'NOV', 'DEC']
PROJECTED = ['SEPRO' if m == 'SEP' else m + 'PRO' for m in MONTHS]

problems = []


def problem(text):
    problems.append(text)


def first_sales_week(year):
    new_year = datetime.date(year, 1, 1)
    return new_year - datetime.timedelta(days=new_year.weekday())


def month_of_week(year, week):
    if week >= 52:
        return 12
    monday = first_sales_week(year) + datetime.timedelta(days=7 * (week - 1))
    return max(monday, datetime.date(year, 1, 1)).month


def cents(value):
    return round(value * 100)


def half_away(value):
    return int(value + 0.5) if value >= 0 else -int(-value + 0.5)


def table(path):
    if not os.path.exists(path):
        problem(path + ': missing')
        return []
    return list(DBF(path, char_decode_errors='strict'))


def check_this_year(code, items, today):
    current = (today - first_sales_week(today.year)).days // 7 + 1
    for item in items:
        plu = item['PLU'].strip()
        weeks = [item['WK%d' % n] for n in range(1, 54)]
        for m in range(1, 13):
            of_month = sum(weeks[n - 1] for n in range(1, 54) if month_of_week(today.year, n) == m)
            if item[MONTHS[m - 1] + 'ACT'] != of_month:
                problem('%s %s: %sACT %s, its weeks %s' %
                        (code, plu, MONTHS[m - 1], item[MONTHS[m - 1] + 'ACT'], of_month))
        ytd = sum(item['YTD%d' % n] for n in range(1, 5))
        if item['YTDTOTAL'] != ytd or ytd != sum(weeks):
            problem('%s %s: YTDTOTAL %s, YTD1-4 %s, weeks %s' % (code, plu, item['YTDTOTAL'], ytd,
                                                                 sum(weeks)))
        gross = sum(cents(item['PRICE%d' % n]) * item['YTD%d' % n] for n in range(1, 5))
        if cents(item['YTDGROSS']) != gross:
            problem('%s %s: YTDGROSS %s, prices x quantities %.2f' % (code, plu, item['YTDGROSS'],
                                                                      gross / 100))
        prices = [item['PRICE%d' % n] for n in range(1, 5) if item['YTD%d' % n]]
        if len(set(prices)) != len(prices):
            problem('%s %s: a price in two slots' % (code, plu))
        if any(weeks[n - 1] for n in range(current + 1, 54)):
            problem('%s %s: sales after this week (week %d)' % (code, plu, current))
        if not item['PROD'].strip() or not item['CLASS'].strip() or not item['SUPPLIER'].strip():
            problem('%s %s: no name, class or supplier' % (code, plu))
        if item['UNITPRICE'] <= item['UNITCOST'] or item['UNITCOST'] <= 0:
            problem('%s %s: cost %s, price %s' % (code, plu, item['UNITCOST'], item['UNITPRICE']))


def check_closed_year(code, items, today, growth):
    year = today.year - 1
    summary = {row['PLU']: row for row in table(os.path.join(folder, '%s-%d.DBF' % (code, year)))}
    if len(summary) != len(items):
        problem('%s: %d items, %d in the closed year' % (code, len(items), len(summary)))
    for item in items:
        plu = item['PLU'].strip()
        closed = summary.get(item['PLU'])
        if closed is None:
            problem('%s %s: not in the closed year' % (code, plu))
            continue
        months = [closed[m + 'ACT'] for m in MONTHS]
        if [item[m + 'LST'] for m in MONTHS] != months:
            problem('%s %s: last year\'s months are not the closed year\'s' % (code, plu))
        if closed['YTDTOTAL'] != sum(months):
            problem('%s %s: closed YTDTOTAL %s, months %s' % (code, plu, closed['YTDTOTAL'],
                                                              sum(months)))
        if closed['YTDTOTAL'] > 0:
            # Gross / total to the cent, half a cent rounded up.
            total = closed['YTDTOTAL']
            if cents(closed['AVPRICE']) != (2 * cents(closed['YTDGROSS']) + total) // (2 * total):
                problem('%s %s: AVPRICE %s' % (code, plu, closed['AVPRICE']))
        inc = growth.get(item['CLASS'].strip(), 0)
        for m in range(12):
            wanted = half_away(months[m] * (100 + inc) / 100)
            if item[PROJECTED[m]] != wanted:
                problem('%s %s: %s %s, wanted %s' % (code, plu, PROJECTED[m], item[PROJECTED[m]],
                                                     wanted))


def check_location(code, today, growth):
    items = table(os.path.join(folder, code + 'INV.DBF'))
    if not 280 <= len(items) <= 320:
        problem('%s: %d items' % (code, len(items)))
    if len({i['PLU'] for i in items}) != len(items):
        problem('%s: codes used twice' % code)
    classes = {i['CLASS'].strip() for i in items}
    suppliers = {i['SUPPLIER'].strip() for i in items}
    if len(classes) != 8 or len(suppliers) != 6:
        problem('%s: %d classes, %d suppliers' % (code, len(classes), len(suppliers)))
    marked = sum(1 for i in items if i['PRTFLAG'])
    if not 3 <= marked <= 20:
        problem('%s: %d items marked' % (code, marked))
    # Price rises come in spring, so that from summer on some items have sold
    # at three prices or more.
    if today.month >= 7 and not any(len([n for n in range(1, 5) if i['YTD%d' % n]]) >= 3
                                    for i in items):
        problem('%s: no item sold at three prices or more' % code)
    check_this_year(code, items, today)
    check_closed_year(code, items, today, growth)
    return items


folder = sys.argv[1]
today = datetime.datetime.strptime(sys.argv[2], '%Y%m%d').date()
growth = {row['CLASS'].strip(): row['INC'] for row in table(os.path.join(folder, 'CLASS.DBF'))}
if len(growth) != 8 or not all(growth.values()):
    problem('class table: %s' % growth)
locations = table(os.path.join(folder, 'tilloc.dbf'))
if [row['LOC'] for row in locations] != ['SL1', 'SL2']:
    problem('locations: %s' % [row['LOC'] for row in locations])
for row in locations:
    if row['PRTYPE'] not in (1, 2) or not row['TAX1NAME'].strip() or not row['LOCLINE1'].strip():
        problem('%s: no point-of-sale settings' % row['LOC'])
main_store = check_location('SL1', today, growth)
branch = check_location('SL2', today, growth)

def sold_last_year(code):
    return sum(row['YTDTOTAL'] for row in table(os.path.join(folder, '%s-%d.DBF' %
                                                             (code, today.year - 1))))


if sold_last_year('SL2') >= sold_last_year('SL1'):
    problem('the branch sells as much as the main store')
codes = {i['PLU'].strip() for i in main_store}
customers = table(os.path.join(folder, 'CLIENT.DBF'))
if len(customers) != 12:
    problem('%d customers' % len(customers))
for customer in customers:
    history = customer['NOTES'] or ''
    bought = [line[:10].strip() for line in history.split('\r\n') if line.endswith(')')]
    if not bought or not all(plu in codes for plu in bought):
        problem('customer %s: history %r' % (customer['LNAME'].strip(), history[:80]))
if len(glob.glob(os.path.join(folder, 'REGISTER', 'ZRP*'))) != 1:
    problem('no register report in REGISTER')

for line in problems[:50]:
    print(line)
print('%d problems' % len(problems))
sys.exit(1 if problems else 0)
