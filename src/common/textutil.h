// Amount, text and list routines shared by every form: amount boxes, codes, names, the stored form of
// typed text and the folding searches compare texts in.
// None of them throws; a text that is not a number is reported through the result.
#pragma once

#include <QList>
#include <QString>
#include <optional>

// Whole rials with "," between thousands; a negative amount is written "1,234 -".
QString FormatMoney(qint64 amount);
// The trimmed text without any ",".
QString StripThousandSeparators(const QString &s);
// True for the marks a text copied from a right-to-left page carries around its figures: the
// direction marks and embeddings (U+200E, U+200F, U+061C, U+202A-U+202E, U+2066-U+2069) and the
// zero-width characters (U+200B-U+200D, U+2060, U+FEFF).
bool IsInvisibleMark(QChar c);
// The text without those marks: what the amount and date readers read.
QString StripInvisibleMarks(const QString &s);
// The program's one reader of a typed amount (every amount box reads through it, and every core
// takes what it read): digits (ASCII, Persian or Arabic-Indic), optional thousands separators ("," or
// the Arabic "٬") between groups of three, an optional leading minus (or the trailing " -" of
// FormatMoney); the invisible marks above are dropped first; nothing else. Refuses more than 18
// digits so that the value always fits in 64 bits.
std::optional<qint64> ParseAmount(const QString &s);
// Like ParseAmount but refuses a negative value.
std::optional<qint64> ParseNonNegativeAmount(const QString &s);
// A percentage as the boxes show it: "." as decimal point, no separators, no trailing zeros
// (2.5, 12, 0.15); "0" for a value that is not a finite number.
QString RateText(double value);
// A typed decimal number (rates, percentages): plain digits with at most one "."; no exponent, no nan.
std::optional<double> ParseDecimal(const QString &s);
// The trimmed text up to its first blank.
QString FirstWord(const QString &s);
// The first word (not trimmed first) without leading zeros, "0" when empty.
QString FirstWordNoZeros(const QString &s);
// The trimmed text with every run of blanks reduced to one.
QString CollapseSpaces(const QString &s);
int IndexOfInt(int value, const QList<int> &list);

// Typed text as it is stored: keheh as Arabic kaf and alef maksura as Arabic yeh; the Persian yeh
// stays as it was typed.
QString NormalizePersianText(const QString &s);
// Persian and Arabic-Indic digits as ASCII digits.
QString NormalizeDigits(const QString &s);
// Both: a typed number, code or date as it is stored.
QString NormalizeTyped(const QString &s);
// A name as it is saved: the letters as stored, trimmed, blanks collapsed.
QString CleanName(const QString &s);
// A text as searches and duplicate checks compare it, on both sides, and never stored: both kafs as
// Arabic kaf, the Persian yeh and alef maksura as Arabic yeh, Persian and Arabic-Indic digits as
// ASCII. So a name stored with either yeh is found by, and is the same name as, one typed with the
// other. Letter for letter: a position in the folded text is the same position in the text.
QString FoldForSearch(const QString &s);
// The text shown in a message box: a carriage return is a line break.
QString MessageText(const QString &s);
