// Worksheet rows for the customer import.
#include "basedata/excelsheetsource.h"

#include "common/jalali.h"
#include "platform/output/excelcellvalue.h"
#include "platform/output/excelreader.h"

#include <QDate>
#include <QDateTime>
#include <cmath>

namespace {

constexpr int kMeliCodeColumn = 3;
constexpr int kMobileColumns[] = {6, 7};
constexpr int kLandlineColumns[] = {9, 10, 12}; // work telephone, fax, home telephone
constexpr int kEarliestJalaliYear = 1250;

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
    const int thisJalaliYear = QStringView(JalaliToday()).left(4).toInt();
    if (shown.year >= kEarliestJalaliYear && shown.year <= thisJalaliYear)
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
            texts << cellText(cells.at(c), c);
        return fn(row, texts);
    });
}

QString ExcelSheetSource::errorText() const { return m_reader.errorMessage(); }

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
