#!/usr/bin/python3
# Writes the workbooks of the import tests that only a spreadsheet program can make (needs Debian's
# libreoffice-calc-nogui; run in this folder): other.xls and other.xlsx, the same customers saved by
# the spreadsheet program in both formats:
#   - a family, a birth date and a mobile number filled by formulas (their stored results count);
#   - a birth date typed as "1360/05/12" in a spreadsheet set to Persian: a date cell of the year 1360,
#     which the spreadsheet counts in the Julian calendar, as it counts every day before 1582-10-15
#     (made here by DATEVALUE("1360-05-12"), which reads it as a typed date is read);
#   - a work telephone typed as a number (its leading 0 lost), a home telephone from a formula;
#   - an address with a line break in it;
#   - a family whose formula fails (#DIV/0!), and a birth date that is no date.
import os
import subprocess
import tempfile

TITLES = ['ردیف', 'نام خانوادگی / شرکت', 'نام', 'کد ملی', 'کد مشتری (کد رایانه ای)', 'تاریخ تولد',
          'موبایل (1)', 'موبایل (2)', 'آدرس محل کار', 'تلفن محل کار', 'شماره فکس', 'آدرس منزل',
          'تلفن منزل', 'شغل / حوزه فعالیت', 'اعتبار حساب', 'نوع', 'جنسیت', 'نام پدر',
          'شماره شناسنامه', 'محل صدور', 'تاهل', 'ایمیل', 'کد بایگانی', 'توضیحات']


def esc(s):
    return s.replace('&', '&amp;').replace('<', '&lt;').replace('>', '&gt;').replace('"', '&quot;')


def text(s):
    paras = ''.join('<text:p>%s</text:p>' % esc(p) for p in s.split('\n'))
    return '<table:table-cell office:value-type="string">%s</table:table-cell>' % paras


def number(v):
    return '<table:table-cell office:value-type="float" office:value="%s"><text:p>%s</text:p></table:table-cell>' % (v, v)


def formula(f, style=''):
    # No stored result: the spreadsheet program computes it as it loads the file.
    st = ' table:style-name="%s"' % style if style else ''
    return '<table:table-cell%s table:formula="of:=%s"/>' % (st, esc(f))


def empty():
    return '<table:table-cell/>'


def row(cells):
    return '<table:table-row>%s</table:table-row>' % ''.join(cells)


rows = [row([text(t) for t in TITLES])]
# 1: family, birth date and mobile by formulas
rows.append(row([number(1), formula('CONCATENATE("رضا";"یی")'), text('علی'), text('0012345678'),
                 text('F-1'), formula('DATE(1991;8;3)', 'ce1'), formula('9120000000+1234567')]))
# 2: a Persian-locale date cell, a landline typed as a number, a home telephone by formula, an address on two lines
rows.append(row([number(2), text('کریمی'), text('مینا'), text('0023456789'), text('F-2'), formula('DATEVALUE("1360-05-12")', 'ce1'),
                 empty(), empty(), text('خیابان اول\nکوچه دوم'), number(2188776655), empty(), empty(),
                 formula('2100000000+44556677')]))
# 3: a family whose formula fails
rows.append(row([number(3), formula('1/0'), text('بی نام'), text('0034567890')]))
# 4: a birth date that is no date
rows.append(row([number(4), text('Shirazi'), text('Omid'), text('0045678901'), text('F-4'), text('1370/13/40')]))

fods = '''<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:number="urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0" xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 xmlns:of="urn:oasis:names:tc:opendocument:xmlns:of:1.2" office:version="1.2"
 office:mimetype="application/vnd.oasis.opendocument.spreadsheet">
<office:automatic-styles>
<number:date-style style:name="N1"><number:year number:style="long"/><number:text>/</number:text><number:month number:style="long"/><number:text>/</number:text><number:day number:style="long"/></number:date-style>
<style:style style:name="ce1" style:family="table-cell" style:data-style-name="N1"/>
</office:automatic-styles>
<office:body><office:spreadsheet><table:table table:name="مشتریان">%s</table:table></office:spreadsheet></office:body>
</office:document>
''' % ''.join(rows)

with tempfile.TemporaryDirectory() as tmp:
    src = os.path.join(tmp, 'other.fods')
    with open(src, 'w', encoding='utf-8') as f:
        f.write(fods)
    for kind in ('xls', 'xlsx'):
        subprocess.run(['soffice', '--headless', '-env:UserInstallation=file://' + tmp + '/profile',
                        '--convert-to', kind, '--outdir', '.', src], check=True, stdout=subprocess.DEVNULL)
