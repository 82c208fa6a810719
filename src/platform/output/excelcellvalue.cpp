// What a workbook's stored number means.
#include "platform/output/excelcellvalue.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <cmath>

namespace ExcelCellValue {

bool isDateFormat(int id, const QString &code)
{
    // Built-in formats are told by their id alone, so these ranges answer before the code is
    // looked at: id 14 is a date even with an empty code.
    if ((id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) || (id >= 50 && id <= 58))
        return true;
    if (code.isEmpty())
        return false;
    QString c = code;
    // Quoted, escaped, padding and fill characters are literal text and must go first: the d of 0
    // "days" would otherwise make a number a date.
    static const QRegularExpression quoted(QStringLiteral("\"[^\"]*\"|\\\\.|_.|\\*."));
    // Colours, conditions and locales in brackets go too, but elapsed time stays: [Red]0 loses its
    // d, [h]:mm keeps its h.
    static const QRegularExpression brackets(QStringLiteral("\\[(?![hms]+\\])[^\\]]*\\]"), QRegularExpression::CaseInsensitiveOption);
    c.remove(quoted);
    c.remove(brackets);
    c = c.toLower();
    if (c.contains(QLatin1String("general")))
        return false;
    for (QChar ch : c)
        if (ch == u'y' || ch == u'm' || ch == u'd' || ch == u'h' || ch == u's')
            return true;
    return false;
}

QVariant fromSerial(double serial, bool date1904)
{
    const QDate base = date1904 ? QDate(1904, 1, 1) : QDate(1899, 12, 30);
    // Rounding down keeps the fraction positive before the base as well: -0.25 gives day -1 and
    // 0.75, which is 1899-12-29 18:00.
    const double days = std::floor(serial);
    const QDate d = base.addDays(qint64(days));
    const double frac = serial - days;
    if (frac < 1e-9)
        return d;
    const int ms = int(std::llround(frac * 86400000.0));
    return QDateTime(d, QTime(0, 0).addMSecs(ms));
}

QCalendar::YearMonthDay shownDate(const QDate &day)
{
    static const QDate gregorianStart(1582, 10, 15);
    if (!day.isValid())
        return {};
    if (day >= gregorianStart)
        return {day.year(), day.month(), day.day()};
    return QCalendar(QCalendar::System::Julian).partsFromDate(day);
}

QVariant fromNumber(double value)
{
    // The bound lies just under 2^53, so the double still holds the whole number exactly.
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 9.0e15)
        return qlonglong(value);
    return value;
}

} // namespace ExcelCellValue
