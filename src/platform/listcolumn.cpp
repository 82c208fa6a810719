// Formatting of list cells by their column's format.
#include "platform/listcolumn.h"

#include "common/money.h"
#include "common/textutil.h"

#include <cmath>

// Builds column descriptions and turns stored values into the text a cell shows. The money, date,
// integer and hidden builders start from text() and change only what differs, so a default changed
// there reaches them too. For display, ShownCell passes a value through FormatCell and then
// CutText. The functions share no state and need no order of calls.
ListColumn ListColumn::text(const QString &field, const QString &caption, int width)
{
    ListColumn c;
    c.field = field;
    c.caption = caption;
    c.width = width;
    return c;
}

ListColumn ListColumn::money(const QString &field, const QString &caption, int width, bool total)
{
    ListColumn c = text(field, caption, width);
    c.format = CellFormat::Money;
    c.total = total;
    return c;
}

ListColumn ListColumn::date(const QString &field, const QString &caption, int width)
{
    ListColumn c = text(field, caption, width);
    c.format = CellFormat::Date;
    return c;
}

ListColumn ListColumn::integer(const QString &field, const QString &caption, int width)
{
    ListColumn c = text(field, caption, width);
    c.format = CellFormat::Integer;
    return c;
}

ListColumn ListColumn::hidden(const QString &field, const QString &caption)
{
    ListColumn c = text(field, caption.isEmpty() ? field : caption, 0);
    c.visible = false;
    // Hiding alone would not keep the column out of the export, since exported is a separate flag
    // that starts as true.
    c.exported = false;
    c.sortable = false;
    return c;
}

bool IsNumericFormat(CellFormat format)
{
    return format == CellFormat::Money || format == CellFormat::Integer || format == CellFormat::Decimal;
}

Qt::Alignment DefaultAlignment(CellFormat format)
{
    switch (format) {
    case CellFormat::Money:
    case CellFormat::Integer:
    case CellFormat::Decimal:
        // Digits run left to right, so the units line up when the numbers keep to the right edge.
        return Qt::AlignAbsolute | Qt::AlignRight | Qt::AlignVCenter;
    case CellFormat::Date:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    case CellFormat::Text:
        break;
    }
    // Without AlignAbsolute, Qt would mirror this to the left edge in a right-to-left layout.
    return Qt::AlignAbsolute | Qt::AlignRight | Qt::AlignVCenter;
}

QString FormatCell(const QVariant &value, CellFormat format)
{
    if (!value.isValid() || value.isNull())
        return QString();
    switch (format) {
    case CellFormat::Money: {
        // Whole rials from the integer itself; amounts stored as REAL by older files are rounded,
        // never truncated.
        const std::optional<qint64> rials = WholeRials(value);
        return rials ? FormatMoney(*rials) : value.toString();
    }
    case CellFormat::Integer: {
        bool ok = false;
        const qlonglong n = value.toLongLong(&ok);
        return ok ? QString::number(n) : value.toString();
    }
    case CellFormat::Decimal: {
        bool ok = false;
        const double d = value.toDouble(&ok);
        // Text that is no number, and infinities or NaN, are shown as stored.
        if (!ok || !std::isfinite(d))
            return value.toString();
        QString s = QString::number(d, 'f', 2);
        // 12.50 becomes 12.5 and 3.00 becomes 3; the test for a point ends the loop there, so
        // 100.00 gives 100 and not 1.
        while (s.contains(u'.') && (s.endsWith(u'0') || s.endsWith(u'.')))
            s.chop(1);
        // A small negative such as -0.001 rounds to -0.00, which the loop trims to -0.
        return s == QLatin1String("-0") ? QStringLiteral("0") : s;
    }
    case CellFormat::Date: {
        const QString s = value.toString().trimmed();
        return s == QLatin1String("0000/00/00") ? QString() : s;
    }
    case CellFormat::Text:
        break;
    }
    return value.toString();
}

QString CutText(const QString &text, int maxChars)
{
    if (maxChars <= 0 || text.size() <= maxChars)
        return text;
    int n = maxChars;
    // The limit counts UTF-16 units: with maxChars 5 and a pair in units 5 and 6, only 4 units are
    // kept.
    if (text.at(n - 1).isHighSurrogate())
        --n;
    return text.left(n);
}

QString ShownCell(const QVariant &value, const ListColumn &column)
{
    // The cut comes after formatting, so thousands separators count towards maxChars.
    return CutText(FormatCell(value, column.format), column.maxChars);
}

int ColumnIndex(const QList<ListColumn> &columns, const QString &field)
{
    // When two columns share a field, the first one wins.
    for (int i = 0; i < columns.size(); ++i)
        if (columns.at(i).field.compare(field, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}
