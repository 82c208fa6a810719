#!/usr/bin/python3
# Writes the workbooks of the customer import tests (needs Debian's python3-xlwt):
#   customers.xls  a legacy workbook as offices keep it: a header row, customers with a mobile
#                  number and a national code typed as numbers (their leading zeros lost), a birth
#                  date cell, Persian digits, an apostrophe, a blank family, a repeated code;
#   broken.xlsx    a workbook whose sheet breaks off in the middle of its rows.
import datetime
import zipfile
import xlwt

book = xlwt.Workbook(encoding='utf-8')
sheet = book.add_sheet('مشتریان')
date_style = xlwt.easyxf(num_format_str='yyyy-mm-dd')
header = ['ردیف', 'نام خانوادگی', 'نام', 'کد ملی', 'کد مشتری', 'تاریخ تولد', 'همراه 1', 'همراه 2']
rows = [
    header,
    [1, 'رضایی', 'علی', 12345678, 'C-1', datetime.date(1991, 8, 3), 9121234567, ''],
    [2, "O'Neil", 'Sara', '۰۰۹۸۷۶۵۴۳۲', 'C-2', '۱۳۶۵/۴/۱۲', '۰۹۳۵۱۱۱۲۲۳۳', 9350000000],
    [3, '   ', 'Nobody', '0011111111', 'C-3', '', '', ''],
    [4, 'Karimi', 'Reza', '0012345678', 'C-4', '1370/13/40', '', ''],
    [5, 'Shirazi', 'Mina', 1234567890, 4567, 14000101, '', ''],
]
for r, row in enumerate(rows):
    for c, value in enumerate(row):
        if value == '':
            continue
        if isinstance(value, datetime.date):
            sheet.write(r, c, value, date_style)
        else:
            sheet.write(r, c, value)
book.save('customers.xls')

content_types = ('<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
                 '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
                 '<Default Extension="xml" ContentType="application/xml"/>'
                 '<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>'
                 '<Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>'
                 '</Types>')
root_rels = ('<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
             '<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/>'
             '</Relationships>')
workbook = ('<?xml version="1.0" encoding="UTF-8"?><workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" '
            'xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets>'
            '<sheet name="Sheet1" sheetId="1" r:id="rId1"/></sheets></workbook>')
workbook_rels = ('<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
                 '<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>'
                 '</Relationships>')
cells = []
for r in range(1, 41):
    cells.append('<row r="%d"><c r="A%d" t="inlineStr"><is><t>%d</t></is></c><c r="B%d" t="inlineStr"><is><t>Family%d</t></is></c></row>'
                 % (r, r, r, r, r))
sheet_xml = ('<?xml version="1.0" encoding="UTF-8"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">'
             '<sheetData>' + ''.join(cells))
sheet_xml = sheet_xml[:len(sheet_xml) - 40]  # cut inside the last rows: no closing tags
with zipfile.ZipFile('broken.xlsx', 'w', zipfile.ZIP_DEFLATED) as z:
    z.writestr('[Content_Types].xml', content_types)
    z.writestr('_rels/.rels', root_rels)
    z.writestr('xl/workbook.xml', workbook)
    z.writestr('xl/_rels/workbook.xml.rels', workbook_rels)
    z.writestr('xl/worksheets/sheet1.xml', sheet_xml)
