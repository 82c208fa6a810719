// Jalali (official Iranian) calendar routines over 'yyyy/mm/dd' date texts.
// Pure functions: no state, no database, no exceptions. "0000/00/00" means no date.
#pragma once

#include <QDate>
#include <QString>

// The "from" of a report window until the user narrows it: before every stored date.
inline const QString EarliestReportDate = QStringLiteral("1111/11/11");

// The year's leap state in the official calendar (1399, 1403, 1408, 1412, ...).
bool IsJalaliLeapYear(int year);
// Days of a month of a year: 31 for months 1-6, 30 for 7-11, Esfand 29 or 30; 0 for a bad month.
int JalaliMonthLength(int year, int month);

QString GregorianToJalali(int gy, int gm, int gd);
QString JalaliFromDate(const QDate &date);
// The Gregorian date of a valid Jalali date text; an invalid QDate otherwise.
QDate DateFromJalali(const QString &jalali);
// Today's local date as a Jalali text.
QString JalaliToday();
// The Jalali text of the date `days` after (negative: before) the given Jalali date; "" for a bad date.
QString JalaliAddDays(const QString &jalali, int days);

// True when the text is a possible date: fixed positions, numeric parts, month 1-12, day within the month.
bool IsValidJalaliDate(const QString &s);
// Re-assembles the text with fixed widths: "1400/ 9/ 5" -> "1400/09/05", an empty box -> "0000/00/00".
void NormalizeJalaliDate(QString &s);
QString NormalizedJalaliDate(const QString &s);
// The program's one reader of a typed date: the text of a date box (masked, typed, pasted or
// imported; any digits; with or without zeros, "1400/1/5" as "1400/01/05"; eight digits alone as
// yyyymmdd, "14050903" as "1405/09/03") as a fixed-width 'yyyy/mm/dd' text; a text without digits
// is "0000/00/00". Direction marks and zero-width characters are dropped first. A text holding a
// letter, more than a date (a fourth part, more digits than a date holds, a part too long) or a
// run of digits that is not eight comes back trimmed as it was, never cut to a date; like any
// impossible date it fails IsValidJalaliDate. Every box and every core reads typed dates through it.
QString DateBoxText(const QString &boxText);

// Steps the anchor by whole months (step 7 means twelve months); `shown` gets the clamped due date.
void AddJalaliMonths(QString &shown, QString &anchor, int step);
QString AddYearsToDate(const QString &date, int years);
int DaysBetweenDates(const QString &from, const QString &to);
QString PadLeftZeros(const QString &s, int width);
