// What the customer and marketer registers share: the reading rules of the coded texts, the
// captions of a party, and the checks of national codes, mobile numbers and birth dates.
#pragma once

#include "common/entrytypes.h"

#include <QString>
#include <optional>

class QSqlRecord;

namespace Party {

// Stored coded texts read back as the entries of their lists.
QString readLegalType(const QString &stored); // anything but a natural person is a legal entity
QString readSex(const QString &stored);       // anything but "woman" is "man"
QString readMarried(const QString &stored);
QString readCustType(const QString &stored);
// The list position of a stored marketer kind (0..2); anything else is 0.
int readVisitorType(int stored);

// "مشتری - family - name" and "بازاریاب - family - name", the account titles and picker captions.
QString customerCaption(const QString &family, const QString &name);
QString visitorCaption(const QString &family, const QString &name);

// A code, mobile or telephone as stored: Persian digits as ASCII, trimmed.
QString cleanCode(const QString &s);
// Any other typed text as stored: keheh as kaf, Farsi yeh as Arabic yeh.
QString cleanText(const QString &s);

// True when the birth or foundation date is "0000/00/00" (not given), or a valid Jalali date of a
// year from 1250 to the current year (a telephone number typed into the box reads as year 0912).
bool isEmptyOrValidBirthDate(const QString &normalized);

// The line break of the program's messages (shown as a new line by the message boxes).
inline const QString Cr = QStringLiteral("\r");
inline const QString CrCr = QStringLiteral("\r\r");

// The checks both registers run, each giving the message of the register.
FieldCheck birthDateCheck(const QString &normalizedDate, const QString &field);
FieldCheck personCodeCheck(const QString &code, const QString &field);     // 0 or 10 characters
FieldCheck entityIdCheck(const QString &code, const QString &field);       // 0 or 11 characters
FieldCheck mobileCheck(const QString &mobile, int which, const QString &field); // 0 or 11 characters

// The text of a column of a row; empty when the row has no such column (older data files).
QString recordText(const QSqlRecord &r, const char *column);

} // namespace Party
