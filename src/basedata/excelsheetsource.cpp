// Worksheet rows for the customer import.
#include "basedata/excelsheetsource.h"

#include "common/jalali.h"
#include "platform/output/excelcellvalue.h"
#include "platform/output/excelreader.h"

#include <QDate>
#include <QDateTime>
#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

constexpr int kMeliCodeColumn = 3;
constexpr int kBirthDateColumn = 5;
constexpr int kMobileColumns[] = {6, 7};
constexpr int kLandlineColumns[] = {9, 10, 12}; // work telephone, fax, home telephone
constexpr int kEarliestJalaliYear = 1250;
// The most digits of a national code (a company's national id has eleven) and of a telephone
// number (an international one has at most fifteen).
constexpr int kMeliCodeDigits = 11;
constexpr int kTelephoneDigits = 15;

bool isTelephoneColumn(int column)
{
    return std::find(std::begin(kMobileColumns), std::end(kMobileColumns), column) != std::end(kMobileColumns) ||
           std::find(std::begin(kLandlineColumns), std::end(kLandlineColumns), column) != std::end(kLandlineColumns);
}

// A year that only a spreadsheet set to Persian makes of a typed Jalali date.
bool isJalaliYear(int year)
{
    return year >= kEarliestJalaliYear && year <= QStringView(JalaliToday()).left(4).toInt();
}

QString wholeNumberText(qlonglong v, int column)
{
    QString t = QString::number(v);
    if (v < 0)
        return t;
    // A spreadsheet keeps a typed number, not its leading zeros: mobile numbers begin with "09" and
    // national codes have ten digits.
    for (int m : kMobileColumns)
        if (column == m && t.size() == 10 && t.startsWith(u'9'))
            return QStringLiteral("0") + t;
    if (column == kMeliCodeColumn && t.size() < 10)
        return QString(10 - t.size(), u'0') + t;
    // A telephone number with its area code has eleven digits and begins with "0".
    for (int l : kLandlineColumns)
        if (column == l && t.size() == 10)
            return QStringLiteral("0") + t;
    return t;
}

// A date cell. A spreadsheet set to Persian takes a typed "1360/05/12" for the day 12 May 1360 of
// its own calendar (the Julian one, in those centuries): a year that can only be a Jalali one is
// read back as the date that was typed, as the spreadsheet shows it.
QString dateText(const QDate &date)
{
    if (!date.isValid())
        return QString();
    const QCalendar::YearMonthDay shown = ExcelCellValue::shownDate(date);
    if (isJalaliYear(shown.year))
        return QStringLiteral("%1/%2/%3")
            .arg(shown.year, 4, 10, QLatin1Char('0'))
            .arg(shown.month, 2, 10, QLatin1Char('0'))
            .arg(shown.day, 2, 10, QLatin1Char('0'));
    return JalaliFromDate(date);
}

} // namespace

ExcelSheetSource::ExcelSheetSource(ExcelReader &reader, const QString &sheet) : m_reader(reader), m_sheet(sheet) {}

int ExcelSheetSource::rowCount() const { return int(std::max<qint64>(0, m_reader.rowCount(m_sheet))); }

bool ExcelSheetSource::forEachRow(const std::function<bool(int, const QStringList &)> &fn) const
{
    return m_reader.forEachRow(m_sheet, [&](int row, const QVariantList &cells) {
        QStringList texts;
        texts.reserve(cells.size());
        for (int c = 0; c < cells.size(); ++c)
            texts << (isWrongCell(cells.at(c), c) ? wrongCell() : cellText(cells.at(c), c));
        return fn(row, texts);
    });
}

QString ExcelSheetSource::errorText() const { return m_reader.errorMessage(); }

bool ExcelSheetSource::isWrongCell(const QVariant &value, int column)
{
    if (!value.isValid() || value.isNull() || value.typeId() == QMetaType::QString)
        return false; // a text is taken as typed
    if (column == kBirthDateColumn) {
        QDate day;
        if (value.typeId() == QMetaType::QDate)
            day = value.toDate();
        else if (value.typeId() == QMetaType::QDateTime)
            day = value.toDateTime().date();
        else
            return false; // a plain number is read as a typed date, and counted when it is none
        // A serial before the first day of a spreadsheet's calendar (1900-01-01) or past its last
        // (9999-12-31) is no day, unless it is a Jalali date typed in a spreadsheet set to Persian.
        static const QDate first(1900, 1, 1), last(9999, 12, 31);
        if (!day.isValid())
            return true;
        return (day < first || day > last) && !isJalaliYear(ExcelCellValue::shownDate(day).year);
    }
    const int digits = column == kMeliCodeColumn ? kMeliCodeDigits : isTelephoneColumn(column) ? kTelephoneDigits : 0;
    if (digits == 0)
        return false;
    // A code or a number of whole digits: nothing negative, no fraction, no exponent, no date.
    double d = 0;
    switch (value.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
        d = double(value.toLongLong());
        break;
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        d = double(value.toULongLong());
        break;
    case QMetaType::Double:
        d = value.toDouble();
        break;
    default:
        return true;
    }
    return !std::isfinite(d) || d < 0 || std::floor(d) != d || d >= std::pow(10.0, digits);
}

QString ExcelSheetSource::cellText(const QVariant &value, int column)
{
    if (!value.isValid() || value.isNull())
        return QString();
    switch (value.typeId()) {
    case QMetaType::QString:
        return value.toString();
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return wholeNumberText(value.toLongLong(), column);
    case QMetaType::Double: {
        const double d = value.toDouble();
        if (std::isfinite(d) && std::floor(d) == d && std::fabs(d) < 1e15)
            return wholeNumberText(qlonglong(d), column);
        return QString::number(d, 'g', 15);
    }
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::QDate:
        return dateText(value.toDate());
    case QMetaType::QDateTime:
        return dateText(value.toDateTime().date());
    default:
        return value.toString();
    }
}
