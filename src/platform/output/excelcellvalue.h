// What a workbook's stored number means, shared by the .xlsx and the .xls readers: whether a number
// format shows a date, and the date a serial number stands for.
#pragma once

#include <QCalendar>
#include <QString>
#include <QVariant>

namespace ExcelCellValue {

// Whether cells of the number format `id` (with its format code when it is not a built-in one)
// show a date or a time.
bool isDateFormat(int id, const QString &code);
// The day (QDate) or moment (QDateTime) of a serial number; days count from 1899-12-30, or from
// 1904-01-01 in a workbook of the 1904 system. Days before the base are negative.
QVariant fromSerial(double serial, bool date1904);
// The year, month and day a spreadsheet shows for the day of a date cell: in the Gregorian calendar
// from its start (1582-10-15) on, in the Julian calendar before it, as LibreOffice counts the
// serials of those days (Excel keeps none before 1900).
QCalendar::YearMonthDay shownDate(const QDate &day);
// A stored number as the readers hand it over: a whole number as qlonglong, any other as double.
QVariant fromNumber(double value);

} // namespace ExcelCellValue
