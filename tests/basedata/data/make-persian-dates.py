#!/usr/bin/python3
# Writes persian-dates.xlsx and persian-dates.xls, a customer sheet as an office types it into a
# spreadsheet program set to Persian (needs Debian's libreoffice-calc; run in this folder): birth
# dates typed as Jalali texts ("1360/05/12"), which the program takes for days of the years 1360,
# 1365, ... and stores as serial numbers counted in the Julian calendar, as it counts every day
# before 1582-10-15; and one birth date typed in the Gregorian calendar. The typing is done by the
# program's own text import with the Persian (Iran) language, which reads each cell as a typed one.
import csv
import os
import subprocess
import tempfile

TITLES = ['ردیف', 'نام خانوادگی / شرکت', 'نام', 'کد ملی', 'کد مشتری (کد رایانه ای)', 'تاریخ تولد',
          'موبایل (1)', 'موبایل (2)', 'آدرس محل کار', 'تلفن محل کار', 'شماره فکس', 'آدرس منزل',
          'تلفن منزل', 'شغل / حوزه فعالیت', 'اعتبار حساب', 'نوع', 'جنسیت', 'نام پدر',
          'شماره شناسنامه', 'محل صدور', 'تاهل', 'ایمیل', 'کد بایگانی', 'توضیحات']

CUSTOMERS = [
    ('کریمی', 'مینا', '1360/05/12'),
    ('رضایی', 'علی', '1365/01/01'),
    ('احمدی', 'سارا', '1362/01/05'),
    ('بهرامی', 'رضا', '1370/12/29'),
    ('نوری', 'مهدی', '1400/02/29'),   # a 29th of February only the Julian calendar has in 1400
    ('صالحی', 'زهرا', '1399/12/30'),  # Esfand 30 of a leap year
    ('Tehrani', 'Ali', '1991/08/03'),  # typed in the Gregorian calendar
]

with tempfile.TemporaryDirectory() as tmp:
    src = os.path.join(tmp, 'persian-dates.csv')
    with open(src, 'w', encoding='utf-8', newline='') as f:
        w = csv.writer(f)
        w.writerow(TITLES)
        for i, (family, name, born) in enumerate(CUSTOMERS, 1):
            w.writerow([i, family, name, '', 'P-%d' % i, born])
    # Comma separated, double quotes, UTF-8 (76), from line 1, default column types, language
    # Persian (Iran) (1065).
    for kind in ('xlsx', 'xls'):
        subprocess.run(['soffice', '--headless', '-env:UserInstallation=file://' + tmp + '/profile',
                        '--infilter=CSV:44,34,76,1,,1065', '--convert-to', kind, '--outdir', '.', src],
                       check=True, stdout=subprocess.DEVNULL)
