#!/usr/bin/python3
# Writes sample.xls, the small legacy workbook of the import tests (needs Debian's python3-xlwt).
# Sheet "مشتریان": a header row, three customers (Persian text, a national code kept as text, a
# whole number, a fraction, a date cell), a blank row between them and an empty cell; a second
# sheet "Sheet2" with one number.
import datetime
import xlwt

book = xlwt.Workbook(encoding='utf-8')
sheet = book.add_sheet('مشتریان')
date_style = xlwt.easyxf(num_format_str='yyyy-mm-dd')
rows = [
    ['ردیف', 'نام خانوادگی', 'نام', 'کد ملی', 'مبلغ', 'نرخ', 'تاریخ'],
    [1, 'رضایی', 'علی', '0012345678', 12500000, 2.5, datetime.date(2024, 8, 2)],
    [2, 'کرمانی', None, '0098765432', 0, 10.75, None],
    None,
    [4, 'شرکت آتیه', 'Atieh Co.', '', -300, 0, datetime.date(2023, 3, 21)],
]
for r, row in enumerate(rows):
    if row is None:
        continue
    for c, value in enumerate(row):
        if value is None or value == '':
            continue
        if isinstance(value, datetime.date):
            sheet.write(r, c, value, date_style)
        else:
            sheet.write(r, c, value)
book.add_sheet('Sheet2').write(0, 0, 42)
book.save('sample.xls')
